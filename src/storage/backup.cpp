// The backup file: its sections written and reloaded, an unread backup kept, sharing, the daily save.
#include "storage/backup.h"

#include <memory>

#include "base/error_trap.h"
#include "base/file_names.h"
#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "maps/map_view.h"
#include "platform/detail/file_errors.h"
#include "platform/text_files.h"
#include "sensors/nmea_in.h"
#include "storage/detail/record_items.h"
#include "storage/detail/text_check.h"
#include "storage/logs.h"
#include "storage/track_history.h"

namespace zorp {

namespace {

constexpr int BeaconLoadLimit = 79;   // the beacon list's capacity as a load sees it
constexpr int TrafficLoadLimit = 48;  // traffic rows a load may fill
constexpr int MessagePageRows = 40;   // outgoing and incoming lines together

std::string NumberField(double x) {
  const std::string classic = NumText(x);
  if (Val(classic) == x) return classic + " ";
  return (x < 0 ? "-" : " ") + detail::NumberItem(x < 0 ? -x : x) + " ";
}

void WriteSections(Zorp& z, TextFile& f) {
  const StationTable& t = z.stn;
  const MsgState& m = z.msg;
  auto put = [&](char type, std::string_view text) {
    f.PrintLine(std::string(1, type) + "," + RTrim(detail::LineText(text)));
  };
  f.PrintLine("c," + NumberField(z.set.ViewLat) + "," + NumberField(z.set.ViewLon) + "," +
              NumberField(z.set.ViewRange));
  for (int i = 0; i <= t.BeaconCount; ++i) put('l', t.Beacon(i));
  for (int i = 1; i <= t.StnCount; ++i) put('d', t.Path(i));
  for (int i = 1; i <= m.MsgOutCount; ++i) put('s', m.MsgOut[static_cast<size_t>(i)]);
  for (int i = 1; i <= m.MsgInCount; ++i) put('t', m.MsgIn[static_cast<size_t>(i)]);
  for (int i = 1; i <= t.StnCount; ++i) put('p', t.Line(i));
  for (int i = 1; i <= t.TrafficCount; ++i) put('a', t.Traffic(i));
  // The ring oldest first: from the slot after the last one written, wrapping from 40 to 1.
  for (int k = 1; k <= TrafListRows; ++k) {
    const int slot = (m.TrafPointer + k - 1) % TrafListRows + 1;
    put('r', m.TrafList[static_cast<size_t>(slot - 1)]);
  }
  for (int i = 0; i <= t.StnCount; ++i) put('n', Left(t.Line(i), 9) + RTrim(t.Hist(i)));
}

bool EndsWith(std::string_view name, std::string_view tail) {
  return UCase(Right(name, static_cast<int>(tail.size()))) == tail;
}

constexpr const char* AutomaticBackup = "BAKS\\BACKUP.BK";

// Whether a completed name is the automatic backup, however the operator spelled it.
bool IsAutomaticBackup(Zorp& z, std::string_view name) {
  Files& files = z.io.files();
  return files.Resolve(name, true) == files.Resolve(AutomaticBackup, true);
}

// FILE-Save's name for this minute; when a file already has it, the first free one with a letter
// after the stamp. Empty when all are taken.
std::string FreeDatedName(Zorp& z) {
  Files& files = z.io.files();
  const std::string stem = "BK" + z.stn.LocalStamp;
  for (const char letter : std::string_view(" ABCDEFGHIJKLMNOPQRSTUVWXYZ")) {
    const std::string suffix = letter == ' ' ? std::string() : std::string(1, letter);
    const std::string name = CompleteFileName(stem + suffix + ".BK", "BAKS", "BK", FileCommandNames);
    if (!files.Exists(name)) return name;
  }
  return {};
}

void ShowKept(Zorp& z, const std::string& kept) {
  Framebuffer& fb = z.io.screen();
  fb.Locate(z.ui.ScreenRows - 3, 2);
  fb.Print(" BACKUP.BK of an earlier run, not loaded, kept as " + kept);
}

// The picture this run never loaded, copied by the file writer (so a failed copy leaves nothing
// half written) before the automatic backup is replaced. False when it could not be kept.
bool KeepUnreadBackup(Zorp& z) {
  Files& files = z.io.files();
  if (!files.Exists(AutomaticBackup)) {
    z.store.BackupUnread = false;
    return true;
  }
  const std::string kept = FreeDatedName(z);
  if (kept.empty()) return false;
  const std::string saving = z.ui.FileName;
  std::string picture;
  try {
    std::unique_ptr<TextFile> in = files.Open(AutomaticBackup, TextFile::Mode::Input);
    picture = in->ReadAll();
    in->Close();
  } catch (const TrapError&) {
    // One this program may not read (or a failing disk) is moved aside whole instead: a rename
    // needs no reading. Only a regular file is: a directory in its place makes the save fail alone.
    z.ui.FileName = saving;
    if (files.List(AutomaticBackup).empty()) return false;
    if (!Guard(z, [&] { files.Rename(AutomaticBackup, kept); })) return false;
    z.store.BackupUnread = false;
    ShowKept(z, kept);
    return true;
  }
  const bool copied = Guard(z, [&] {
    z.ui.FileName = kept;
    std::unique_ptr<TextFile> out = files.Open(kept, TextFile::Mode::Output);
    out->Print(picture);
    out->Close();
  });
  z.ui.FileName = saving;
  if (!copied) return false;
  z.store.BackupUnread = false;
  ShowKept(z, kept);
  return true;
}

// Far beyond the longest record a backup holds (a station line, a path): a longer line is a file
// that is no backup.
constexpr size_t kLongestBackupLine = 4096;

// The backup read whole and looked at before a record of it is taken. Throws TrapError, with the
// system's reason and the file for the operator, when it cannot be read or is no text at all.
std::unique_ptr<TextFile> OpenBackup(Zorp& z, const std::string& name) {
  std::unique_ptr<TextFile> raw = z.io.files().Open(name, TextFile::Mode::Input);
  std::string text = raw->ReadAll();
  raw->Close();
  if (const std::string why = detail::WhyNotText(text, kLongestBackupLine); !why.empty())
    throw TrapError{detail::kBadFileMode, name + ": " + why,
                    "not a backup, " + why + ": " + z.io.files().Resolve(name, false)};
  return InputFromText(std::move(text));
}

// What one load has reached so far.
struct LoadCursor {
  char mode = 'L';
  int pathRow = 0;
  int ringPos = 0;
  int histRow = 0;
};

// A message line joins its list while the page has room; on a full page the list's last line is
// overwritten, so a long section never stops the load.
// Returns the row written, 0 when there was none.
int StoreMessageLine(std::vector<std::string>& list, int& count, int otherCount, const std::string& text) {
  if (count + otherCount < MessagePageRows) ++count;
  if (count == 0) return 0;
  list[static_cast<size_t>(count)] = text;
  return count;
}

void LoadRecord(Zorp& z, LoadCursor& c, const std::string& line) {
  const int comma = Instr(line, ",");
  if (comma == 0) return;
  const std::string type = Left(line, comma - 1);
  std::string text = Mid(line, comma + 1);
  StationTable& t = z.stn;
  MsgState& m = z.msg;
  if (type.size() != 1) return;
  switch (type[0]) {
    case 'c': {
      const std::vector<std::string> items = detail::SplitItems(text);
      if (items.size() < 3) return;
      z.set.ViewLat = Val(items[0]);
      z.set.ViewLon = Val(items[1]);
      z.set.ViewRange = Val(items[2]);
      break;
    }
    case 'l':
      if (++t.BeaconCount >= BeaconLoadLimit) t.BeaconCount = BeaconLoadLimit - 1;
      t.Beacon(t.BeaconCount) = Line80(text);
      // The file's own beacon belongs to this station: the own row is not duplicated.
      if (t.BeaconCount == 1 && Left(t.BeaconList[0], 9) == Left(t.BeaconList[1], 9)) {
        z.store.SameStation = true;
        t.BeaconCount = 0;
      }
      break;
    case 'd':
      if (c.pathRow < t.Capacity()) ++c.pathRow;
      t.Path(c.pathRow) = PadTo(text, 50);
      break;
    case 'p':
      ++t.StnCount;
      text = detail::CurrentLayout(text);
      t.Line(t.StnCount) = Line80(text);
      // Reloaded own objects are treated as other stations' live objects.
      if (At(t.Line(t.StnCount), 11) == '+') SetMid(t.Line(t.StnCount), 11, "*");
      if (t.StnCount >= t.Capacity()) t.StnCount = t.Capacity() - 1;
      break;
    case 'a':
      if (t.TrafficCount < TrafficLoadLimit) ++t.TrafficCount;
      t.Traffic(t.TrafficCount) = Line80(text);
      break;
    case 'r':
      if (c.mode != 'L') return;
      if (c.ringPos < TrafListRows) ++c.ringPos;
      m.TrafList[static_cast<size_t>(c.ringPos - 1)] = text.empty() ? std::string() : Line80(text);
      break;
    case 's': {
      if (c.mode != 'L' || !z.store.SameStation) return;
      const int stored = StoreMessageLine(m.MsgOut, m.MsgOutCount, m.MsgInCount, text);
      if (stored == 0) return;
      const size_t row = static_cast<size_t>(stored);
      m.MsgRetryTime[row] = Single(z.io.clock().Timer() + z.io.clock().Rnd() * 60);
      m.MsgRetryPeriod[row] = 120;
      break;
    }
    case 't':
      if (c.mode != 'L' || !z.store.SameStation) return;
      StoreMessageLine(m.MsgIn, m.MsgInCount, m.MsgOutCount, text);
      break;
    case 'n':
      if (c.mode != 'L') return;
      if (c.histRow <= t.Capacity()) t.Hist(c.histRow) = PadTo(Mid(text, 10), 23);
      ++c.histRow;
      break;
    default: break;
  }
}

}  // namespace

void SaveBackup(Zorp& z, bool ask) {
  std::string& name = z.ui.FileName;
  if (ask) {
    std::string reply;
    double unused = 0;
    AskLine(z, reply, unused, "Enter (N)ONE or filename if other than [" + name + "]");
    if (!reply.empty()) name = reply == "N" ? "NONE" : reply;
    name = CompleteFileName(name, "BAKS", "BK", FileCommandNames);
  }
  if (UCase(name) != "BAKS\\NONE.BK") {
    // The previous run's stations and messages must not go with the first save of a run that never
    // loaded them.
    if (z.store.BackupUnread && IsAutomaticBackup(z, name) && !KeepUnreadBackup(z)) return;
    Framebuffer& fb = z.io.screen();
    fb.Locate(z.ui.ScreenRows - 2, 2);
    fb.Print(" SAVING " + name);
    std::unique_ptr<TextFile> f;
    z.trap.FileMissing = 0;
    Guard(z, [&] { f = z.io.files().Open(name, TextFile::Mode::Output); });
    // Without the directory (or any file at all) nothing else is written: no history, no log.
    if (!f) return;
    const bool written = Guard(z, [&] {
      WriteSections(z, *f);
      f->Close();
    });
    if (!written) return;
    Cue(z, 2);
    const bool unique = !EndsWith(name, "BACKUP.BK") && !EndsWith(name, "DAT");
    SaveHistory(z, unique);
    SaveLog(z, unique);
  }
  if (z.gps.NmeaLogOn) CloseNmeaLog(z);
}

void LoadBackup(Zorp& z, char mode, bool atStartUp) {
  std::string& name = z.ui.FileName;
  name = CompleteFileName(name, "BAKS", "BK", FileCommandNames);
  Framebuffer& fb = z.io.screen();
  if (!z.set.SharePath.empty()) {
    const int colour = fb.Foreground();
    fb.Color(10);
    ShowSlot(z, Slot::Top, "Getting " + name);
    fb.Color(colour);
  }
  std::unique_ptr<TextFile> f;
  TrapError failure;
  try {
    f = OpenBackup(z, name);
  } catch (const TrapError& e) {
    failure = e;
  }
  if (!f) {
    // The start-up's own reload also says so on the terminal: an unattended station's operator may
    // only see that. The trap then shows it as for any load.
    if (atStartUp && !failure.reason.empty())
      z.io.Warn("BACKUP.BK not loaded (" + failure.reason + "); it is kept, not replaced, at the next save");
    Guard(z, [&] { throw failure; });
    return;
  }

  // An older, dated picture: its stations would all fade at once.
  if (!EndsWith(name, "BACKUP.BK")) {
    z.maps.FadeMinutes = 0;
    z.maps.FadeLoadTime = z.io.clock().Timer();
  }
  StationTable& t = z.stn;
  MsgState& m = z.msg;
  LoadCursor c;
  c.mode = (t.StnCount == 0 || t.BeaconCount == 0) ? 'L' : mode;
  z.store.SameStation = false;
  if (c.mode == 'L') {
    for (int i = 1; i <= t.StnCount; ++i) t.Path(i).assign(50, ' ');
    t.BeaconCount = t.StnCount = t.TrafficCount = 0;
    m.MsgOutCount = m.MsgInCount = 0;
  } else {
    c.pathRow = t.StnCount;  // appended paths stay with their appended station lines
  }
  const bool whole = Guard(z, [&] {
    while (!f->Eof()) LoadRecord(z, c, f->LineInput());
  });
  // Only a whole replacing load holds all the automatic backup had; an append leaves out its ring,
  // messages and histories.
  if (whole && c.mode == 'L' && IsAutomaticBackup(z, name)) z.store.BackupUnread = false;
  // An append leaves the ring and its position as they were.
  if (c.mode == 'L') m.TrafPointer = c.ringPos;
  f->Close();
  t.Reindex();
  fb.Cls();
  if (m.MsgOutCount > 0 || m.MsgInCount > 0) z.ui.QueuedKey = "R";
}

void ReloadAtStartUp(Zorp& z) {
  z.ui.FileName = "BACKUP.BK";
  // A first start has no backup yet: that is no fault worth a note, only recorded for the caller.
  if (!z.io.files().Exists(CompleteFileName(z.ui.FileName, "BAKS", "BK", FileCommandNames))) {
    z.trap.FileMissing = err::FileNotFound;
    return;
  }
  z.store.BackupUnread = true;  // until the load has read it whole
  LoadBackup(z, 'L', true);
}

void NoteBackupNotReloaded(Zorp& z) { z.store.BackupUnread = z.io.files().Exists(AutomaticBackup); }

void ExchangeSharedBackup(Zorp& z) {
  const std::string mode = UCase(Left(Trim(z.set.ShareMode), 1));
  z.ui.FileName = z.set.SharePath + "BACKUP.BK";
  if (mode == "M") {
    SaveBackup(z, false);
  } else if (mode == "S") {
    LoadBackup(z, 'L');
    Redraw(z);
  }
}

void ShowQuitNotice(Zorp& z) {
  static const char* const lines[] = {
      " All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD",
      " command.  To also save a Track History and Beacon log, you must give a name",
      " other than BACKUP or do a FILE-SAVE before you Quit, so that unique BK, LOG",
      " and HST files are saved.   Default filenames include  date/time as follows:",
      "",
      "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST",
  };
  Framebuffer& fb = z.io.screen();
  // Above the rows the quit itself uses (the restore notice, the prompt and the message line).
  int row = z.ui.ScreenRows - 11;
  for (const char* line : lines) fb.TextAt(row++, 1, PadTo(line, 80), fb.Foreground());
}

void DailySave(Zorp& z) {
  if (!z.set.DailySave) return;
  // Nobody may be at the keyboard at midnight: the dated name is taken as if Enter had been pressed,
  // so the station keeps receiving.
  z.ui.FileName = CompleteFileName("BK" + z.stn.LocalStamp + ".BK", "BAKS", "BK", FileCommandNames);
  SaveBackup(z, false);
}

}  // namespace zorp
