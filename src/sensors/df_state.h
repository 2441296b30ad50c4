// State of direction finding.
#pragma once

#include <string>

namespace zorp {

struct DfState {
  double Bearing = 0;
};

}  // namespace zorp
