// State of direction finding.
#pragma once

#include <string>

namespace zorp {

struct DfState {
  double LastUnitRead = -1;     // clock of the previous DF-unit reading, -1 = none yet
  double TypedBearingTime = 0;  // clock of the last typed bearing, 0 = none standing
  int PlotCounter = 0;          // running number of the DF-plot objects
  int FadeLetter = 0;           // antenna/receiver configuration of the fade points (0 = "A")
  int FadeDigit = 0;            // last fade-point digit of that configuration
};

}  // namespace zorp
