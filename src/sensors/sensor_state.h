// State of the devices on the second port.
#pragma once

#include <string>

namespace zorp {

struct GpsState {
  bool PositionTaken = false;  // a fix waits to be stored
  double FixTime = 0;
  int NmeaStn = -1;            // row of the second-line NMEA station
  bool QrtMode = false;        // the own station is parked (F6)
};

struct WxState {
  std::string OwnWeather;
};

struct DfState {
  double Bearing = 0;
};

}  // namespace zorp
