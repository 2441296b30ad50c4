// Completing a file name the operator typed or a list holds: a bare name gets the directory and the
// extension of its kind of file. The map files and the file commands follow one rule with two
// differences, which are the rule's options.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct NameRule {
  // The name brings its own extension when it holds a "." at or after this character (from the
  // third, "..\X" still counts as bare).
  int dotFrom = 1;
  // A name beginning with "/" is a real path on this system and is kept as typed.
  bool realPaths = false;
};
// Map lists' map names and overlay files: any "." gives the extension.
inline constexpr NameRule MapNames{1, false};
// The file commands' backups, logs, track histories and replays.
inline constexpr NameRule FileCommandNames{3, true};

// "." + ext is appended to a name without one (by the rule's dotFrom); dir + "\" is put in front
// unless the name names a drive ("X:..."), begins with "\" or "..", or is a real path the rule keeps.
// CompleteFileName("N", "MAPS", "MAP", MapNames) is "MAPS\N.MAP"; an empty name gives dir + "\".
std::string CompleteFileName(std::string_view name, std::string_view dir, std::string_view ext, NameRule rule);

}  // namespace zorp
