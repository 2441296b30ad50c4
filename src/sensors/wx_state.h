// State of the weather station and the weather reports.
#pragma once

#include <string>

namespace zorp {

struct WxState {
  std::string OwnWeather;
};

}  // namespace zorp
