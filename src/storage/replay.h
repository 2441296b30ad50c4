// Replay of the track history on the map: from memory, from a history file or from the station lines
// of a backup file.
#pragma once

namespace zorp {

struct Zorp;

// OPERATIONS-ReplayTrks: ReplaySource memory, ReplayFromBackup off, then ReplayLoop until the operator
// quits or the track memory ends.
void ReplayTrackMemory(Zorp& z);
// FILE-Replay: asks for a history file (or a backup, by its ".BK" ending) and replays it. Refused
// while the NMEA log holds the channel; a file that cannot be opened shows "FILE ERROR!".
void StartReplay(Zorp& z);
// Plays the chosen source line by line with the replay keys; restores the map centre, dead
// reckoning and dots mode when it ends, also when the program ends meanwhile.
void ReplayLoop(Zorp& z);

}  // namespace zorp
