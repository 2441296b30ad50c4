// What the report decoders leave for each other while one line is decoded.
#pragma once

#include <string>

namespace zorp {

struct ReportState {
  bool TextReport = false;  // the report is to be stored as beacon/status text
  bool IsObject = false;    // the report was an object or item
  std::string BeaconText;
};

}  // namespace zorp
