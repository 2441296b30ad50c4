// Mic-E reports: latitude and message code in the destination, the rest packed in the information field.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

struct MicEResult {
  std::string MicEStatus;     // status text for the beacon list
  std::string MicETelemetry;  // telemetry text for the traffic list
};

// Rewrites the line (header colon at c) into an ordinary time-stamped position report. dest6 is the
// 6 destination characters after the ">".
MicEResult DecodeMicE(Zorp& z, std::string_view dest6, std::string& line, int c);

}  // namespace zorp
