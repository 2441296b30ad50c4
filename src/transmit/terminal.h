// The direct terminals: the operator talks to the TNC or to the device on the second port; also opened
// when a station connects to the TNC.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// key "T" (the TNC) or "G" (the GPS of the time-shared port); note is the line that opened it
// ("*** CONNECTED to ..." from the receiver, "Entering CMD: mode..." or "Entering HSP: mode...").
void TncTerminal(Zorp& z, std::string_view key, std::string_view note);
// The terminal on the device port (GPS, weather station or DF unit); key is the key that chose it.
void DeviceTerminal(Zorp& z, std::string_view key);

}  // namespace zorp
