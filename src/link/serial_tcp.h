// A TCP connection used as a serial line ("tcp:host:port"): a networked TNC, a terminal server, or a
// test peer. It has no modem lines: DTR and RTS do nothing and DSR reads off.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/platform.h"

namespace zorp {

// address is "host:port" (an IPv6 host in brackets: "[::1]:8001"). Never waits for the peer: a
// connection that is not made at once goes on in the background (Connected() is false meanwhile; a
// refusal, or no answer within 10 s, makes the port gone with the reason in Failure()). Throws
// TrapError{64} for an address it cannot parse, {57} when the host is unknown or the peer refuses at
// once, {25} for any other failure. The host name is looked up before it returns. name is the port
// as the operator typed it ("tcp:...", "net:..."; "tcp:" + address when empty): Name() and every
// failure text call it that.
std::unique_ptr<SerialPort> OpenTcp(std::string_view address, std::string name = {});
// Whether address is "host:port" as OpenTcp takes it.
bool IsTcpAddress(std::string_view address);

}  // namespace zorp
