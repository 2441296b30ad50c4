// Reception state: what the current monitored line produced, the memories that outlive one line
// (duplicate memory, view ring, last bearing, last CQ alert) and the receive filters set from the
// menus.
#pragma once

#include <string>
#include <vector>

namespace zorp {

constexpr int ViewRingSlots = 13;

// Where the decoder sent the current line: lets the logs, the dumps and the tests see how a line was
// classified even when the receiving part shows nothing.
enum class RxRoute {
  None,         // nothing decided yet
  Rejected,     // a header or filter rejection, a duplicate, a long line
  Connect,      // a connect notice handed to the TNC terminal
  Nmea,         // a GPS sentence in the TNC stream (own GPS or second-line station)
  DfBearing,    // a direction-finder bearing in the TNC stream
  Query,        // a "?ZORP?" query answered
  WxQuery,      // a "?WX?" query: the own weather report moved forward
  NetMinimize,  // a remote net-minimize command
  CqAlert,      // a "Ping! " or "?CQ?" alert sounded
  RawWeather,   // a raw weather-station record
  Message,      // a message (any of its forms) handed to the message handler
  Report,       // everything else, handed to the report decoder
};

struct RxState {
  std::string UpdateLabel = "    ";  // what happened to the current line ("Hrd:", "Add:", "DUP:")
  std::string ActivityLabel;         // where the program is, for the error trap
  std::string NewLine;               // the station line a decoder produced
  bool PositionReady = false;        // asks StorePosition to store NewLine
  RxRoute Route = RxRoute::None;

  // The header of the current line.
  std::string DestCall = std::string(9, ' ');  // destination without SSID, blank-padded to 9
  std::string DeviceTag;                       // "Mic-E", "Mic-b", "Old-E", "Old-b", "TH-D7" or ""
  bool MicEFlag = false;                       // current-format Mic-E or TH-D7: a table character follows the symbol
  std::string MicEStatus;                      // the status text the Mic-E decoder found, for the report

  // Duplicate memory: one packet only.
  std::string LastCall;
  char LastType = '\0';
  double LastCallTime = 0;  // when LastCall was remembered

  // The last raw lines, for the VIEW page.
  std::vector<std::string> ViewRing = std::vector<std::string>(ViewRingSlots);
  int ViewRingNext = 0;
  bool ViewData = false;  // the VIEW page shows only the source and the information field

  // Receive filters (the gate filter, the path limit and the ZORP-only filter, which is the
  // "Other/BCNS" setting, are settings).
  bool SpecialOnly = false;  // accept only "SP" destinations, the own call and acknowledgements
  std::string NetFilter;     // when not empty, accept only destinations beginning with it
  bool GameMode = false;     // accept only "GA" destinations and count the moves
  int MyMove = 0, HisMove = 0;
  bool MeteorScatter = false;  // short-format operation over meteor scatter (format menu)

  // Own packets heard back, and space-station operation.
  double OwnHeardTime = 0;
  bool Digipeated = false;
  double DigipeatedTime = 0;
  double SpaceHeardTime = 0;  // when a space station was last heard (0 = not since last used)

  // Direction finder bearings arriving in the TNC stream.
  double LastBearing = 0, LastBearingTime = 0;

  double LastCqTime = 0;  // when a "Ping! " or "?CQ?" alert last sounded
};

}  // namespace zorp
