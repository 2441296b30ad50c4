// Replaying tracks on the map from memory, a history file or a backup's station lines, with its keys.
#include "storage/replay.h"

#include <cmath>
#include <memory>

#include "base/error_trap.h"
#include "base/file_names.h"
#include "base/notices.h"
#include "base/prompts.h"
#include "base/scan_codes.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "maps/map_view.h"
#include "maps/plot.h"
#include "pages/status_lines.h"
#include "storage/detail/listing.h"
#include "storage/detail/record_items.h"

namespace zorp {

namespace {

// The next line to replay, or false when the source has ended.
bool NextReplayLine(Zorp& z, int& memoryIndex, std::string& line) {
  StorageState& s = z.store;
  // Any source other than "F" is played from the track memory; those rows are returned as they
  // stand, without the layout step that file lines go through below.
  if (s.ReplaySource != "F") {
    // Rows 1 .. TrackCount: the newest move is replayed too.
    ++memoryIndex;
    // The index starts at 0 and is raised before use, so row 1 comes first. TrackCount is read
    // afresh on each call, so the end moves if the count changes during the replay.
    if (memoryIndex > z.rep.TrackCount) return false;
    line = z.rep.TrackRows[static_cast<size_t>(memoryIndex)];
    return true;
  }
  if (!s.ReplayFile) return false;
  bool more = false;
  // This is the station line StartReplay had to read to find where the section begins. It is
  // cleared once taken, since a moved-from string may still hold text and the line would be played
  // twice.
  if (!s.ReplayFirstLine.empty()) {
    line = std::move(s.ReplayFirstLine);
    s.ReplayFirstLine.clear();
    more = true;
  } else {
    Guard(z, [&] {
      more = !s.ReplayFile->Eof();
      if (more) line = s.ReplayFile->LineInput();
    });
  }
  if (!more) return false;
  if (s.ReplayFromBackup) {
    // The station lines form one run in a backup, so the first line without the "p," mark ends the
    // replay. Dropping the mark turns "p,ABC" into "ABC", the form a history line has.
    if (Left(line, 2) != "p,") return false;
    line = Mid(line, 3);
  }
  line = detail::CurrentLayout(line);
  return true;
}

void ShowLine(Zorp& z, const std::string& line) {
  StorageState& s = z.store;
  ShowMessage(z, Left(line, 79));
  double lat = 0, lon = 0;
  // The position is the 18 characters from column 19 of the record, and the cursor is moved there
  // too.
  ReadPosition(Mid(line, 19, 18), lat, lon);
  z.view.CursorLat = lat;
  z.view.CursorLon = lon;
  // The map follows the station only when a call of two or more characters was given. With an
  // empty call every station is shown and the map stays where the operator put it.
  if (s.ReplayCall.size() >= 2 && TrackRecentre(z, lat, lon)) Redraw(z);
  z.set.DeadReckoning = 0;
  // PlotStation works on a row of the station table, so the record is put into the last row, which
  // each replayed line overwrites.
  z.stn.Line(z.stn.Capacity()) = Line80(line);
  PlotStation(z, z.stn.Capacity(), "");
}

// One key of the replay, if any. False when the operator quits.
bool ReplayKey(Zorp& z) {
  StorageState& s = z.store;
  // A key that interrupted a map drawing waits in QueuedKey.
  std::string key = z.ui.QueuedKey;
  // Emptied before the key is acted on, so that one key press works once. The keyboard is read
  // only when nothing was queued.
  z.ui.QueuedKey.clear();
  if (key.empty()) key = z.io.keys().InKey();
  if (key.empty()) return true;
  // Extended keys arrive as a NUL and a scan code. The cast keeps codes above 127 from turning
  // negative; extended keys other than these three are dropped and the replay goes on.
  if (key.size() == 2 && key[0] == '\0') {
    const int code = static_cast<unsigned char>(key[1]);
    if (code == scan::PgUp || code == scan::PgDn || code == scan::Home) MapZoomKey(z, code);
    return true;
  }
  switch (UCase(key)[0]) {
    case 'C': z.maps.ShowCalls = !z.maps.ShowCalls; break;
    case 'F': s.ReplayDelay = 0.1; break;
    case 'M': s.ReplayDelay = 0.4; break;
    case 'S': s.ReplayDelay = 1.6; break;
    case 'P': s.ReplayPaused = !s.ReplayPaused; break;
    case ' ': Redraw(z); break;
    case 'D': z.maps.DotsOnly = !z.maps.DotsOnly; break;
    case 'Q': return false;
    default: break;
  }
  return true;
}

// Waits the replay delay; the program may end meanwhile.
void ReplayWait(Zorp& z) {
  Clock& clock = z.io.clock();
  const double start = clock.Timer();
  // The absolute difference matters if the timer falls back, as from 86399.9 to 0: the gap is then
  // huge and the wait ends, where a signed difference would keep it going for hours.
  while (std::abs(clock.Timer() - start) < z.store.ReplayDelay) {
    if (z.io.Ending()) throw ProgramEnd{false};
    z.io.Idle();
  }
}

}  // namespace

void ReplayLoop(Zorp& z) {
  StorageState& s = z.store;
  // These values are saved before the replay touches them: ShowLine sets dead reckoning to 0, the
  // zoom keys and the tracking may move the map, and D switches the dots mode.
  const double deadReckoning = z.set.DeadReckoning;
  const bool dots = z.maps.DotsOnly;
  const double viewLat = z.set.ViewLat, viewLon = z.set.ViewLon;
  std::string call;
  double unused = 0;
  AskLine(z, call, unused, "Enter one callsign to AUTOTRACK, or hit ENTER to see all");
  s.ReplayCall = Trim(call);
  Redraw(z);
  z.ui.ScreenPage = Page::Map;
  s.ReplayDelay = 0.4;
  s.ReplayPaused = false;
  int memoryIndex = 0;
  z.maps.ReplayPlot = true;  // replayed stations get the replay colour
  ShowSlot(z, Slot::Top, "* REPLAYING TRACKS *");
  ShowMessage(z, " REPLAY CMDS: PgUp/Dn, HOME, Dots, Calls, Fast, Med, Slow, Pause, Quit ");

  // Whatever leaves the loop (the end of the source, Q, the program ending) restores the map.
  auto restore = [&] {
    // The open file belongs to the store, so it is closed and released here on every way out of
    // the loop.
    if (s.ReplayFile) {
      s.ReplayFile->Close();
      s.ReplayFile.reset();
    }
    s.ReplayFirstLine.clear();
    z.set.ViewLat = viewLat;
    z.set.ViewLon = viewLon;
    z.set.DeadReckoning = deadReckoning;
    z.maps.DotsOnly = dots;
    z.maps.ReplayPlot = false;
  };
  try {
    Framebuffer& fb = z.io.screen();
    bool running = true;
    while (running) {
      if (z.io.Ending()) throw ProgramEnd{false};
      if (z.maps.MapLoadFailed) fb.TextAt(z.ui.ScreenRows - 10, 40, "MAP not FOUND!", fb.Foreground());
      // While paused no line is taken from the source, but keys are still read, so P goes on with
      // the very next line.
      if (s.ReplayPaused) {
        fb.TextAt(1, 51, " PAUSE!  Hit (P) to continue ", fb.Foreground());
      } else {
        std::string line;
        if (!NextReplayLine(z, memoryIndex, line)) break;
        // The call is compared as a prefix in any case: "abc" also picks "ABC-9". An empty call
        // compares two empty texts and so lets every line through.
        if (UCase(Left(line, static_cast<int>(s.ReplayCall.size()))) == UCase(s.ReplayCall)) ShowLine(z, line);
      }
      running = ReplayKey(z);
      // The wait follows each pass, also for lines of other calls and while paused, so a replay of
      // one callsign passes over the other stations' lines at the same pace.
      if (running) ReplayWait(z);
    }
  } catch (...) {
    restore();
    throw;
  }
  restore();
  StatusLines(z);
}

void ReplayTrackMemory(Zorp& z) {
  z.store.ReplaySource = "M";
  z.store.ReplayFromBackup = false;
  ReplayLoop(z);
}

void StartReplay(Zorp& z) {
  StorageState& s = z.store;
  Framebuffer& fb = z.io.screen();
  fb.Cls();
  for (const char* text :
       {"History files are saved on a FILES-SAVE cmd, or automatically after every 100",
        "posit's *IF*  CONTROLS-LOG is ON.   Filenames are  THddhhmm.hst.   Edit files", "together if needed.", "",
        "REPLAY backup  files from the  BAKS  directory by  adding the  extension .BK.",
        "Otherwise these .HST files from the HSTS DIRECTORY are assumed:", "", ""})
    fb.Print(text, true);
  detail::PrintListing(z, "HSTS\\*.*");
  std::string answer;
  double unused = 0;
  AskLine(z, answer, unused, "Enter Track File, or .BK or .DOS [" + s.LastReplayFile + "]");
  // An empty answer keeps the name used last, which the prompt shows in brackets.
  if (!answer.empty()) s.LastReplayFile = answer;
  std::string& name = z.ui.FileName;
  name = s.LastReplayFile;
  // Only the last two letters decide, in any case, so "day.bk" is looked for in BAKS and anything
  // else in HSTS.
  s.ReplayFromBackup = Right(UCase(name), 2) == "BK";
  name = s.ReplayFromBackup ? CompleteFileName(name, "BAKS", "BK", FileCommandNames)
                            : CompleteFileName(name, "HSTS", "HST", FileCommandNames);
  s.ReplaySource = "F";
  if (z.gps.NmeaLogOn) {
    ShowPromptNotice(z, "Close NMEA LOG first.");
    return;
  }
  std::unique_ptr<TextFile> f;
  if (!Guard(z, [&] { f = z.io.files().Open(name, TextFile::Mode::Input); }) || !f) {
    ShowPromptNotice(z, "FILE ERROR!");
    return;
  }
  s.ReplayFile = std::move(f);
  if (s.ReplayFromBackup) {
    // The station lines follow the other sections; the first "p," line is handed back by
    // NextReplayLine, so the skip stops just before it.
    std::string pending;
    bool found = false;
    Guard(z, [&] {
      while (!s.ReplayFile->Eof()) {
        pending = s.ReplayFile->LineInput();
        if (Left(pending, 2) == "p,") {
          found = true;
          break;
        }
      }
    });
    // With no station line found nothing is held back, and NextReplayLine looks for more in the
    // file itself.
    if (found) s.ReplayFirstLine = pending;
  }
  ReplayLoop(z);
}

}  // namespace zorp
