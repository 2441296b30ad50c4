// State of the devices on the second port.
#pragma once

#include <string>

namespace zorp {

struct GpsState {
  bool PositionTaken = false;  // a fix waits to be stored
  bool FixComplete = false;    // course and speed obtained in this fix cycle
  bool GpsOff = false;         // own GPS reading suspended
  double FixTime = 0;          // when the last GGA/GLL fix record was made (0 = none pending)
  int NmeaStn = -1;            // row of the second-line NMEA station
};

struct WxState {
  std::string OwnWeather;
};

struct DfState {
  double Bearing = 0;
};

}  // namespace zorp
