// The termios speed code of a line speed in baud.
#pragma once

#include <termios.h>

namespace zorp::detail {

// False for a speed that is not one of the standard rates 300..115200.
bool TtySpeed(int baud, speed_t& out);

}  // namespace zorp::detail
