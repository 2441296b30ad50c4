// The messages (READ) and TRAF pages and the kill of old messages.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// "R": the messages page's help text, then the page.
void ShowMessages(Zorp& z);
// The messages page without the help text: outgoing lines, then incoming ones, ending three rows
// above the bottom of the screen.
void DrawMessages(Zorp& z);
// The screen row of line k of the messages page (outgoing lines 1..MsgOutCount come first), at
// least row 1.
int MessageRow(const Zorp& z, int k);
// "T": the TRAF page of traffic between other stations.
void ShowTraffic(Zorp& z);
// "K": kill old messages.
void KillOldMessages(Zorp& z);
// Sends a received line to the printer when bit of PrintMask is set.
void PrintLine(Zorp& z, int bit, std::string_view line);

}  // namespace zorp
