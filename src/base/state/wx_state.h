// State of the weather station and the weather reports.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zorp {

// A ten-minute rain-ring index of this value means the rings have not been started.
inline constexpr int RainRingsUnset = 9;

// One arrow of the wind-flow field: a grid point of the map and the weighted wind there.
struct WindFlowPoint {
  double x = 0, y = 0;  // raster pixels
  double u = 0, v = 0;  // weighted east and south components (pixels of arrow length)
};

struct WxState {
  // Smoothing of the own station's wind (mph) and its rain bookkeeping (hundredths of an inch).
  double GustAverage = 0, WindAverage = 0;
  double LastRainCount = 0;
  std::string LastWxText;
  std::array<double, 6> RainSlots10{};  // counter at each ten-minute slot of the hour
  int RainIndex10 = RainRingsUnset;
  std::array<double, 25> RainSlotsHour{};  // counter at each hour
  int RainIndexHour = 0;

  // Weather displays of the map: county marks start on at every start; the county labels found by
  // Show-countys and the last wind-flow field, drawn over the map.
  bool CountyMarks = true;
  std::vector<int> CountyLabels;  // label numbers of the map slot on screen
  std::vector<WindFlowPoint> WindFlow;
};

}  // namespace zorp
