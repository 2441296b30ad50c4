// The track history file: every position change of every station, in time order.
#pragma once

namespace zorp {

struct Zorp;

// With LogOn or force: writes rows 1 .. TrackCount to HSTS\TKddhhmm.HST and empties the track memory
// (kept as it is when the file cannot be written). Otherwise, once the memory is full, its 10 oldest
// rows are forgotten.
void SaveHistory(Zorp& z, bool force);

}  // namespace zorp
