// The traffic log written from the traffic list, and the printer menu.
#include "storage/logs.h"

#include <cmath>
#include <memory>

#include "base/error_trap.h"
#include "base/file_names.h"
#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "pages/status_lines.h"
#include "storage/log_space.h"

namespace zorp {

// FileName takes the stamped name and the cue sounds even when logging is off and nothing is
// written; a failed open or write returns without the cue.
void SaveLog(Zorp& z, bool force) {
  StationTable& t = z.stn;
  if (t.TrafficCount < 1) return;
  z.ui.FileName = "BL" + t.LocalStamp;
  if (z.set.LogOn || force) {
    Framebuffer& fb = z.io.screen();
    fb.Locate(z.ui.ScreenRows - 2, 50);
    fb.Print(" Saving " + z.ui.FileName);
    z.ui.FileName = CompleteFileName(z.ui.FileName, "LOGS", "LOG", FileCommandNames);
    std::unique_ptr<TextFile> f;
    if (!Guard(z, [&] { f = z.io.files().Open(z.ui.FileName, TextFile::Mode::Output); }) || !f) return;
    const bool written = Guard(z, [&] {
      for (int i = 1; i <= t.TrafficCount; ++i) f->PrintLine(RTrim(t.Traffic(i)));
      f->Close();
    });
    // A log cut short by an error must not push older ones out through KeepLogSpace.
    if (!written) return;
    t.LastLoggedTraffic = t.Traffic(t.TrafficCount - 1);
    KeepLogSpace(z, z.ui.FileName);
  }
  Cue(z, 2);
}

void PrintMenu(Zorp& z) {
  z.io.files().SetPrinterTarget(z.set.PrinterTarget);
  const std::string key = MenuChoice(z, "PRINT:  All(BMOT), Blns, Msgs, Objects, Status, Traffic, Posits, Wx, None");
  if (key.empty()) return;
  const int mask = ClampToInt(z.set.PrintMask);
  const int k = Instr(PrintKinds, key);
  // Toggles one bit: S is fourth in PrintKinds, so k is 4 and bit 8 flips. A and N are not in that
  // string and reach the branches below, where 23 is 1 + 2 + 4 + 16 for B, M, O and T.
  if (k > 0) z.set.PrintMask = mask ^ (1 << (k - 1));
  else if (key == "A") z.set.PrintMask = 23;
  else if (key == "N") z.set.PrintMask = 0;
  StatusLines(z);
}

}  // namespace zorp
