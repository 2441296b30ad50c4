// A TCP connection used as a serial line ("tcp:host:port"): a networked TNC, a terminal server, or a
// test peer. It has no modem lines: DTR and RTS do nothing and DSR reads off.
#pragma once

#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace zorp {

// address is "host:port" (an IPv6 host in brackets: "[::1]:8001"). Connects within about 3 seconds.
// Throws TrapError{64} for an address it cannot parse, {24} when the connection times out, {57} when
// the host is unknown, refuses or cannot be reached, {25} for any other failure.
std::unique_ptr<SerialPort> OpenTcp(std::string_view address);

}  // namespace zorp
