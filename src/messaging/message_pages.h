// The messages (READ) and TRAF pages and the kill of old messages.
#pragma once

namespace zorp {

struct Zorp;

// "R": the messages page's help text, then the page.
void ShowMessages(Zorp& z);
// "T": the TRAF page of traffic between other stations.
void ShowTraffic(Zorp& z);
// "K": kill old messages.
void KillOldMessages(Zorp& z);

}  // namespace zorp
