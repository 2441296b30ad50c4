// Own-report schedules (decaying periods and due times, seconds since midnight), the report formats,
// the digipeater path table and the query waiting to go out.
#pragma once

#include <array>
#include <string>

namespace zorp {

constexpr int NamedPathCount = 12;

struct SchedState {
  double PosDue = 0, StatusDue = 0;
  double PosPeriod = 30, StatusPeriod = 300;
  double ObjDue = 0;         // earliest future own-object time, for the countdown display
  bool Forced = false;       // the current pass was asked for by the operator (XMT menu)
  bool UplinksOn = true;     // own objects are transmitted
  double LastXmtMenu = 0;    // last XMT menu transmission, for the rate guard
  double LastPassTime = -1;  // clock of the previous scheduler pass, to see midnight go by
  double LongPeriodRef = 0;  // reference of the two-hour status re-arm
  int NetconPointer = 0;     // NETCON cycling: row pointer, 0 = off
  double NetconPeriod = 0, NetconLast = 0;

  // The delayed acknowledgement.
  std::string AckText;
  int AckCountdown = 0;

  // Own position report change detection.
  std::string LastPosReport;
  double ManualWxTime = 0;  // entry time of a hand-entered weather report, 0 = none

  // Report formats besides the configuration's (SETUP-Formats).
  bool GridFmt = false;                        // grid-square position format: the locator travels in the destination
  int MscatterSector = 1;                      // 1 NE, 2 SE, 3 SW, 4 NW
  double MscatterDuty = 10;                    // percent
  double MscatterBeam = 0, MscatterPower = 0;  // beam heading (degrees) and transmitter power (watts)
  std::string MscatterBText;                   // the operator's beacon text for meteor-scatter work

  // Digipeater paths.
  std::string PathForPacket;
  std::array<std::string, NamedPathCount> NamedPaths = {"*",
                                                        "*",
                                                        "*",
                                                        "*",
                                                        "*",
                                                        "NO VIA NONE",
                                                        "RW VIA RELAY,WIDE",
                                                        "T3 VIA TRACE3-3",
                                                        "TR VIA TRACE,TRACE,TRACE",
                                                        "W1 VIA WIDE",
                                                        "W3 VIA WIDE3-3",
                                                        "WW VIA WIDE,WIDE"};
  std::array<std::string, 4> AltNames = {"", "", "", ""};  // slot 0 the default path's name
  std::array<double, 4> AltPercent = {100, 0, 0, 0};
  bool DigiPageShown = false;  // the DigiP page is on screen and follows every change

  // Queries.
  std::string QueryText = "?ZORP?";
  bool QueryPending = false;
};

}  // namespace zorp
