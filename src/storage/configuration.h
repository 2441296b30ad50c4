// The configuration file: defaults of every setting, reading the file at start-up.
#pragma once

#include <string>

namespace zorp {

struct Zorp;

enum class ConfigResult { Read, Missing };

// Sets every default of the catalogue and reads the character shapes of SYSTEM\CHARS.SYS.
void LoadDefaults(Zorp& z);
// Reads the configuration file named fileName ("\CFIG821." + extension) and remembers the name for
// SETUP-SAVE. Missing when the file does not exist (nothing changes then).
ConfigResult ReadConfiguration(Zorp& z, const std::string& fileName);

}  // namespace zorp
