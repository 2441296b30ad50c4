// The configuration file: defaults of every setting, reading the file at start-up, writing it on
// SETUP-SAVE.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

enum class ConfigResult { Read, Missing, Unreadable };

// Sets every default of the catalogue (and of the named paths and reserved items) and reads the
// character shapes of SYSTEM\CHARS.SYS; a missing or short table leaves the missing shapes empty.
void LoadDefaults(Zorp& z);
// Reads the configuration file named fileName ("\CFIG821." + extension) and remembers the name for
// SETUP-SAVE. Missing when the file does not exist (nothing changes then). A short or damaged file
// reaches the trap (error 62) at the line where it breaks; the settings after it keep their defaults
// and the own line is still brought up to date. Unreadable when the file is there but cannot be read
// (no permission, a directory, a failing disk) or is no text file (binary bytes, an absurd line):
// nothing is changed, and why (the system's reason, the file) is in z.cfg.Unreadable.
ConfigResult ReadConfiguration(Zorp& z, const std::string& fileName);
// The start-up's end for a configuration that is there but unreadable: the reason on the screen and
// on stderr, a wait for Enter (or the diagnostic screen's time), then ProgramEnd with the reason. The
// file is never replaced by a run that could not read it.
[[noreturn]] void EndForUnreadableConfiguration(Zorp& z);
// Writes all 61 lines to the remembered file name (replacing the old file); failures throw TrapError.
void WriteConfiguration(Zorp& z);
// SETUP-SAVE's question: the new extension of the remembered file name.
void ChooseConfigExtension(Zorp& z);

}  // namespace zorp
