// Own-report schedules (decaying periods and due times, seconds since midnight).
#pragma once

#include <string>

namespace zorp {

struct SchedState {
  double PosDue = 0, StatusDue = 0;
  double PosPeriod = 0, StatusPeriod = 0;
  bool Forced = false;
  bool TransmitEnabled = true;  // own transmissions allowed (cleared by a remote net-minimize command)
  int NetconPointer = 0;        // NETCON cycling: row pointer, 0 = off
  double NetconPeriod = 0, NetconLast = 0;
  std::string AckText;    // the last acknowledgement line, for the delayed send
  int AckCountdown = 0;   // 0 idle; counts up by 5 each housekeeping pass, sent once above 30
};

}  // namespace zorp
