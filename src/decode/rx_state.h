// Reception state: what the current monitored line produced.
#pragma once

#include <string>
#include <vector>

namespace zorp {

struct RxState {
  std::string UpdateLabel = "    ";  // what happened to the current line ("Hrd:", "Add:", "DUP:")
  std::string ActivityLabel;         // where the program is, for the error trap
  std::string NewLine;               // the station line a decoder produced
  bool PositionReady = false;        // asks StorePosition to store NewLine
  std::string DestCall = std::string(9, ' ');  // destination without SSID, blank-padded to 9
  std::string DeviceTag;             // device family of the information field ("Mic-E", "TH-D7", ...)
  bool MicEFlag = false;             // current-format Mic-E or TH-D7: a table character follows the symbol
  std::string MicEStatus;            // the status text the Mic-E decoder found, for the report
  bool ZorpOnly = false;             // accept only recognised destination classes
  bool MeteorScatter = false;        // short-format operation over meteor scatter
  std::string LastCall;
  std::vector<std::string> ViewRing;
};

}  // namespace zorp
