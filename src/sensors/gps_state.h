// State of the GPS reading: the own fix cycle and the second-line NMEA station.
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
  double LastFixTime = 0;      // when LastFixRecord was made, 0 = none pending
  int NmeaStn = -1;            // row of the second-line NMEA station
  bool NmeaLogOn = false;      // sentences are written to the NMEA log (channel 4)
  bool TimeSyncPending = false;  // the next fix sets the clock (SETUP-GPS-Timesync)
  bool QrtMode = false;        // the own station is parked (F6)
  double OwnHeading = 0;       // last reliable own course or heading, degrees (0 = not known)
};

}  // namespace zorp
