// The track history file: every position change of every station, in time order.
#pragma once

namespace zorp {

struct Zorp;

// Saves and empties the track memory (LogOn or force), or drops its 10 oldest rows.
void SaveHistory(Zorp& z, bool force);

}  // namespace zorp
