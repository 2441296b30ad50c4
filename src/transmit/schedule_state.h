// Own-report schedules (decaying periods and due times, seconds since midnight).
#pragma once

namespace zorp {

struct SchedState {
  double PosDue = 0, StatusDue = 0;
  double PosPeriod = 0, StatusPeriod = 0;
  bool Forced = false;
  bool TransmitEnabled = true;  // own transmissions allowed (cleared by a remote net-minimize command)
  int NetconPointer = 0;        // NETCON cycling: row pointer, 0 = off
  double NetconPeriod = 0, NetconLast = 0;
  bool UplinksOn = true;  // own objects are transmitted (CONTROLS-Uplnks); shown on the mode line
};

}  // namespace zorp
