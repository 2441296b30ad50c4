// Replay of the track memory.
#pragma once

namespace zorp {

struct Zorp;

// OPERATIONS-ReplayTrks: ReplaySource memory, ReplayFromBackup off, then ReplayLoop until the operator
// quits or the track memory ends.
void ReplayTrackMemory(Zorp& z);

}  // namespace zorp
