// The main loop's own state: the timers of the housekeeping pass, the channel-load counters, the
// alarm being announced and the transmit switch that a remote quiet command turns off.
#pragma once

namespace zorp {

struct LoopState {
  double NextHousekeep = 0;     // reference time of the last housekeeping pass plus a random fraction
  double LastKeyTime = 0;       // last keyboard poll that found a key; the screen saver's idle reference
  double LastLineTime = 0;      // when the current monitored line was taken from the TNC port
  double PacketCount = 0;       // lines taken from the TNC port since the last channel-load report
  long long LinesHeard = 0;     // lines taken from the TNC port since the start, never reset
  double LastLoadTime = 0;      // last channel-load computation
  bool MousePresent = false;    // a pointing device answered at start-up
  int AlarmStn = -1;            // row with an alert mark to announce, -1 none
  int AlarmShown = -1;          // the alarm row last put on screen, so it is hooked only once
  bool TransmitEnabled = true;  // own transmissions allowed
  double MinimizeTime = 0;      // when a remote "net minimized" command arrived, 0 = none
  double ShareTime = 0;         // last backup exchange of a sharing master or slave
  double SensorTime = 0;        // last weather-station or direction-finder reading
};

}  // namespace zorp
