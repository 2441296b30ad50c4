// How the file commands complete a name the operator typed.
#pragma once

#include <string>
#include <string_view>

namespace zorp::detail {

// The map-file rule for the files of the file commands: "." + ext is appended when the name (from its
// third character on, so "..\X" counts as bare) has no "."; dir + "\" is put in front unless the name
// names a drive ("X:..."), begins with "\" or "..", or is a real absolute path ("/...", which also
// keeps its name as typed: a share directory on this system).
std::string CompleteName(std::string_view name, std::string_view dir, std::string_view ext);

}  // namespace zorp::detail
