// A pseudo-terminal ("pty"): the program holds the master side and another program (a TNC emulator, a
// terminal, socat) attaches to the slave, whose path Name() reports and the opening prints to stderr.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace zorp {

// The slave is kept open inside the port, so the line reads as quiet (not gone) while nobody is
// attached, and output nobody reads is dropped rather than blocking the program. Throws
// TrapError{25} when the system has no pseudo-terminal to give.
std::unique_ptr<SerialPort> OpenPty(int baud);

}  // namespace zorp
