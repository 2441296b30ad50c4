// SETUP-SAVE: the configuration file written from the settings in force.
#pragma once

namespace zorp {

struct Zorp;

// Asks for the extension, writes the configuration file and redraws the status lines.
void SetupSave(Zorp& z);

}  // namespace zorp
