// SETUP-SAVE: the configuration file written from the settings in force.
#pragma once

namespace zorp {

struct Zorp;

// Asks for the extension and writes the configuration file (skipped while FileMissing is set).
void SetupSave(Zorp& z);

}  // namespace zorp
