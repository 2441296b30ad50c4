// Own-report schedules (decaying periods and due times, seconds since midnight).
#pragma once

namespace zorp {

struct SchedState {
  double PosDue = 0, StatusDue = 0;
  double PosPeriod = 0, StatusPeriod = 0;
  bool Forced = false;
  bool TransmitEnabled = true;  // own transmissions allowed (cleared by a remote net-minimize command)
};

}  // namespace zorp
