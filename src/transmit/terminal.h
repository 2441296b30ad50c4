// The direct terminal on the TNC port, also opened when a station connects to the TNC.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// key "T" (the TNC) or "G" (the GPS of the time-shared port); note is the line that opened it
// ("*** CONNECTED to ..." from the receiver, or "Entering CMD: mode...").
void TncTerminal(Zorp& z, std::string_view key, std::string_view note);

}  // namespace zorp
