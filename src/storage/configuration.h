// The configuration file: defaults of every setting, reading the file at start-up, writing it on
// SETUP-SAVE.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

enum class ConfigResult { Read, Missing };

// Sets every default of the catalogue (and of the named paths and reserved items) and reads the
// character shapes of SYSTEM\CHARS.SYS; a missing or short table leaves the missing shapes empty.
void LoadDefaults(Zorp& z);
// Reads the configuration file named fileName ("\CFIG821." + extension) and remembers the name for
// SETUP-SAVE. Missing when the file does not exist (nothing changes then). A short or damaged file
// reaches the trap (error 62) at the line where it breaks; the settings after it keep their defaults
// and the own line is still brought up to date.
ConfigResult ReadConfiguration(Zorp& z, const std::string& fileName);
// Writes all 61 lines to the remembered file name (replacing the old file); failures throw TrapError.
void WriteConfiguration(Zorp& z);
// SETUP-SAVE's question: the new extension of the remembered file name.
void ChooseConfigExtension(Zorp& z);

}  // namespace zorp
