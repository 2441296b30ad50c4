// The channel-load report: how busy the radio channel has been since the last report.
#pragma once

namespace zorp {

struct Zorp;

// INT(PacketCount x 200 / seconds since LastLoadTime), shown as " Channel Load NNN %" on the prompt
// row from column 62 when it exceeds 30 (and the screen is awake) and fewer than 600 s have passed.
// Restarts the count in every case.
void ChannelLoad(Zorp& z);
// The load figure for count lines over elapsed seconds, or -1 when there is none to report (600 s
// or more, or no time at all).
int LoadPercent(double count, double elapsed);

}  // namespace zorp
