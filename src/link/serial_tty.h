// A serial device node ("/dev/ttyUSB0", "/dev/ttyS0", ...): raw 8N1 without any handshake, the line
// settings it had restored when the port closes.
#pragma once

#include <memory>
#include <string>

#include "base/platform.h"

namespace zorp {

// Throws TrapError{57} when the device does not exist, {25} when it cannot be used (permission, busy,
// a setting it refuses), {5} for a speed outside 300..115200 standard rates. A path that is not a
// terminal (a FIFO, say) opens as a plain byte stream whose modem lines do nothing.
std::unique_ptr<SerialPort> OpenTty(const std::string& path, int baud);

}  // namespace zorp
