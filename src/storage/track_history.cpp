// Saving the track memory to a dated history file when logging or when it fills.
#include "storage/track_history.h"

#include <memory>

#include "base/error_trap.h"
#include "base/file_names.h"
#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "storage/log_space.h"

namespace zorp {

namespace {

constexpr int DropRows = 10;

// The memory counts as full when the next appended move would reach the last row.
bool TrackMemoryFull(const ReportState& r) { return r.TrackCount + 1 >= TrackRowCount - 1; }

}  // namespace

void SaveHistory(Zorp& z, bool force) {
  ReportState& r = z.rep;
  z.ui.FileName = "TK" + z.stn.LocalStamp;
  if (r.TrackCount < 1) return;
  if (z.set.LogOn || force) {
    Framebuffer& fb = z.io.screen();
    fb.Locate(z.ui.ScreenRows - 2, 25);
    fb.Print(" Saving " + z.ui.FileName);
    z.ui.FileName = CompleteFileName(z.ui.FileName, "HSTS", "HST", FileCommandNames);
    std::unique_ptr<TextFile> f;
    if (!Guard(z, [&] { f = z.io.files().Open(z.ui.FileName, TextFile::Mode::Output); }) || !f) return;
    const bool written = Guard(z, [&] {
      for (int i = 1; i <= r.TrackCount; ++i) f->PrintLine(RTrim(r.TrackRows[static_cast<size_t>(i)]));
      f->Close();
    });
    if (!written) return;  // the memory is kept when the file could not be completed
    r.TrackCount = 0;
    KeepLogSpace(z, z.ui.FileName);
  } else if (TrackMemoryFull(r)) {
    // Other saves (a quit, a sharing master) call here too: only a full memory forgets rows.
    const int keep = r.TrackCount - DropRows;
    // Exchanged, not copied: a full memory drops its oldest rows every few moves, and the rows past
    // TrackCount are never read before a move is written over them.
    for (int i = 1; i <= keep; ++i)
      r.TrackRows[static_cast<size_t>(i)].swap(r.TrackRows[static_cast<size_t>(i + DropRows)]);
    r.TrackCount = keep;
  }
  Cue(z, 2);
}

}  // namespace zorp
