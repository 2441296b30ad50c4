// The direct terminals: the operator talks to the TNC or to the device on the second port.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// The TNC terminal (OPERATIONS-COMM "T", and the time-shared GPS or DF port); note is shown on entry
// ("Entering CMD: mode..." or "Entering HSP: mode..."). key is the key that chose it.
void TncTerminal(Zorp& z, std::string& key, std::string_view note);
// The terminal on the device port (GPS, weather station or DF unit).
void DeviceTerminal(Zorp& z, std::string& key);

}  // namespace zorp
