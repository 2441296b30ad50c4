// Baud rates to termios speed codes, refusing what is not a standard rate.
#include "link/detail/tty_speed.h"

namespace zorp::detail {

namespace {

struct SpeedEntry {
  int baud;
  speed_t speed;
};

constexpr SpeedEntry kSpeeds[] = {
    {300, B300},   {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

}  // namespace

bool TtySpeed(int baud, speed_t& out) {
  for (const auto& e : kSpeeds) {
    if (e.baud == baud) {
      out = e.speed;
      return true;
    }
  }
  return false;
}

}  // namespace zorp::detail
