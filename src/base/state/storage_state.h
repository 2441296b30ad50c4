// What the backup, log and replay operations keep between commands.
#pragma once

#include <memory>
#include <string>

#include "base/platform.h"

namespace zorp {

struct StorageState {
  char LoadMode = 'L';       // 'L' at start-up and after FILE-New; FILE-Load and FILE-Append set it
  bool SameStation = false;  // the backup last loaded was written by this station
  // BAKS\BACKUP.BK holds a picture this run has not loaded (start-up skipped or failed the reload):
  // the first save over it keeps that picture under a dated name first.
  bool BackupUnread = false;
  double LastDailySave = -1;  // the time of day of the last housekeeping pass seen by the daily save

  // Replay
  std::string ReplayCall;    // the call prefix to follow, empty for every line
  std::string ReplaySource;  // "F" a file, otherwise the track memory
  bool ReplayFromBackup = false;
  double ReplayDelay = 0.4;  // seconds per line
  bool ReplayPaused = false;
  std::string LastReplayFile;            // the default name offered
  std::shared_ptr<TextFile> ReplayFile;  // channel 4 while a file is replayed
  std::string ReplayFirstLine;           // a line already read from it that is still to be played
};

}  // namespace zorp
