// Quitting: the quit question, the eXit path with the TNC restored and the picture saved.
#include "shell/quit.h"

#include <memory>

#include "base/error_trap.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "sensors/nmea_log.h"
#include "storage/backup.h"
#include "transmit/tnc.h"

namespace zorp {

void Quit(Zorp& z) {
  std::string key;
  ShowQuitNotice(z);
  AskKey(z, key, "Quit with changes, eXit and save, ESC with no saves, any key to resume");
  if (key == "\x1b") throw ProgramEnd{false};  // nothing saved, the TNC left as it is
  if (key == "Q" || key == "X") {
    RestoreAndSave(z, key[0]);
    throw ProgramEnd{false};
  }
}

void ExitOnRequest(Zorp& z) {
  RestoreAndSave(z, 'X');
  CloseNmeaLog(z);
}

void RestoreAndSave(Zorp& z, char quitKey) {
  z.ui.FileName = "SYSTEM\\RESTORE.TNC";
  std::unique_ptr<TextFile> restore;
  Guard(z, [&] { restore = z.io.files().Open(z.ui.FileName, TextFile::Mode::Input); });
  if (!restore) {
    Framebuffer& fb = z.io.screen();
    fb.Locate(z.ui.ScreenRows - 4, 2);
    fb.Print("File " + z.ui.FileName + " not found!...");
  }
  RestoreTNC(z, quitKey, restore.get());
  if (quitKey == 'Q') {
    z.ui.FileName = "BACKUP.BK";
    SaveBackup(z, true);
  } else {
    z.ui.FileName = "BAKS\\BACKUP.BK";
    SaveBackup(z, false);
  }
}

}  // namespace zorp
