// A pseudo-terminal ("pty"): the program holds the master side and another program (a TNC emulator, a
// terminal, socat) attaches to the slave, whose path Name() reports and the opening prints to stderr.
#pragma once

#include <memory>

#include "base/platform.h"

namespace zorp {

// The port lives as long as the program holds it (its name stays the same for the whole run);
// Connected() tells whether a program has the slave open now. While nobody is attached nothing is
// read and what is written is dropped, and output a peer does not read is dropped rather than
// blocking the program. Throws TrapError{25} when the system has no pseudo-terminal to give.
std::unique_ptr<SerialPort> OpenPty(int baud);

}  // namespace zorp
