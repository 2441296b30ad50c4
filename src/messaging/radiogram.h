// NTS radiograms.
#pragma once

namespace zorp {

struct Zorp;

// ALT-N: compose and send a radiogram.
void SendRadiogram(Zorp& z);
// The NTS page of a list: 'M' the messages list, 'B' the bulletin list.
void ShowRadiogram(Zorp& z, char list);

}  // namespace zorp
