// State of the GPS reading: the own fix cycle, the second-line NMEA station, the NMEA log and the
// device-port buffer.
#pragma once

#include <string>

namespace zorp {

struct GpsState {
  bool PositionTaken = false;  // a GGA or GLL has been accepted in this fix cycle
  bool FixComplete = false;    // course and speed have been obtained in this fix cycle
  bool VtgTaken = false;       // a VTG has completed LastFixRecord
  bool GpsOff = false;         // own GPS reading suspended
  std::string LastFixRecord;   // station line of the last GGA/GLL fix, waiting for its VTG
  std::string PriorFixRecord;  // the fix before it
  int LastFixStation = -1;     // rows those lines belong to; -1 none
  int PriorFixStation = -1;
  double LastFixTime = 0;        // when LastFixRecord was made, 0 = none pending
  int NmeaStn = -1;              // row of the second-line NMEA station
  bool QrtMode = false;          // the own station is parked (F6)
  double OwnHeading = 0;         // last reliable own course or heading, degrees (0 = not known)
  bool TimeSyncPending = false;  // the next GGA or RMC time sets the clock's minutes and seconds
  double FixCycleStart = 0;      // when the current own fix cycle began

  bool NmeaLogOn = false;   // sentences are written to the NMEA log
  std::string NmeaLogName;  // the log's file name while it is on

  std::string DeviceBuffer;  // characters read from the device port, not yet used
  int SatRow = 0;            // satellite page: which of its two GSV rows comes next
};

}  // namespace zorp
