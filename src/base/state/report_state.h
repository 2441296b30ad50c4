// What the report decoders leave for each other while one line is decoded, and the memories of the
// position store that outlive a line (own position, track history, alarm row, net-minimize time).
#pragma once

#include <string>
#include <vector>

namespace zorp {

constexpr int TrackRowCount = 161;  // TrackRows 0 .. 160; rows 1 .. TrackCount in use, oldest first

struct ReportState {
  // Per line (DecodeReport clears them when it starts).
  bool TextReport = false;  // the report is to be stored as beacon/status text
  bool IsObject = false;    // the report was an object or item
  std::string BeaconText;   // the first 63 characters of the information field (or the Mic-E status)
  std::string ReportLine;   // the monitored line as DecodeReport received it (traffic line in space mode)

  // The own position for the proximity test, remembered whenever row 0 is stored.
  double OwnLat = 0, OwnLon = 0;

  // Track history: every stored position that counts as a move.
  std::vector<std::string> TrackRows = std::vector<std::string>(TrackRowCount, std::string(80, ' '));
  int TrackCount = 0;

  int IdCount = 0;  // packets heard to the destination class "ID"
};

}  // namespace zorp
