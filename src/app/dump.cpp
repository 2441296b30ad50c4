// Writing a dump folder: the tables, lists, port logs, tones, screen and state of a headless run.
#include "app/dump.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "base/page_table.h"
#include "base/settings.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "link/net_feed.h"
#include "platform/cp437.h"
#include "platform/virtual_platform.h"

namespace zorp {

namespace {

using Lines = std::vector<std::string>;

// "T<seconds> " with 2 decimals, the time stamp of port and tone lines.
std::string Stamp(double t) {
  // Two fixed decimals keep the stamps comparable as text: 12.5 gives "T12.50 ". snprintf cuts a
  // text that is too long instead of writing past the buffer.
  char buf[40];
  std::snprintf(buf, sizeof buf, "T%.2f ", t);
  return buf;
}

std::string Seconds(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", t);
  return buf;
}

// Callers pass the program's own CP437 bytes; the change to UTF-8 happens here and must not be
// done before. An older file of the same name is replaced, and an empty list leaves an empty file.
void WriteLines(const std::filesystem::path& file, const Lines& lines) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << Cp437ToUtf8(line) << '\n';
  // Closing before the test flushes the buffer, so a disk that fills up at the last write is also
  // reported.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Rows first..count of a table, never past its end.
Lines Rows(const std::vector<std::string>& table, int first, int count) {
  // The count is the last row's index, not a number of rows. From row 1 with count 3, a table of
  // size 3 gives rows 1 and 2; with count 0 it gives nothing.
  Lines out;
  for (int r = first; r <= count && r < static_cast<int>(table.size()); ++r)
    out.push_back(table[static_cast<size_t>(r)]);
  return out;
}

// Rows first..count of the station table, in row order.
template <class Get>
Lines TableRows(int first, int count, Get get) {
  // There is no bound here because the getter hides the table's size. The caller must limit count
  // itself, as WriteDump does.
  Lines out;
  for (int r = first; r <= count; ++r) out.push_back(get(r));
  return out;
}

Lines ScreenLines(const Framebuffer& fb) {
  Lines out;
  // Screen rows are numbered from 1, so the last one is Rows() itself.
  for (int row = 1; row <= fb.Rows(); ++row) out.push_back(fb.RowText(row));
  return out;
}

Lines ToneLines(const std::vector<ToneEvent>& tones) {
  Lines out;
  for (const auto& t : tones) out.push_back(Stamp(t.time) + NumTrim(t.hz) + " " + NumTrim(t.ticks));
  return out;
}

// Each entry is one "name=value" line in a fixed order: scalars, link counts, then settings. Tests
// compare the lines, so renaming or moving an entry changes what they must expect.
Lines StateLines(Zorp& z, VirtualPlatform& vp) {
  const auto num = [](double x) { return NumTrim(x); };
  // All values become text first, so one loop can write them. A CurSlot outside 0 to 2 gives an
  // empty SlotFile instead of an index outside the slots.
  const std::vector<std::pair<std::string, std::string>> scalars = {
      {"StnCount", num(z.stn.StnCount)},
      {"CurStn", num(z.stn.CurStn)},
      {"HookedStn", num(z.stn.HookedStn)},
      {"SelectedStn", num(z.stn.SelectedStn)},
      {"ScreenMode", std::string(ModeText(z.ui.ScreenPage))},
      {"UpdateLabel", z.rx.UpdateLabel},
      {"StatusDue", num(z.sched.StatusDue)},
      {"PosDue", num(z.sched.PosDue)},
      {"StatusPeriod", num(z.sched.StatusPeriod)},
      {"PosPeriod", num(z.sched.PosPeriod)},
      {"ViewLat", num(z.set.ViewLat)},
      {"ViewLon", num(z.set.ViewLon)},
      {"ViewRange", num(z.set.ViewRange)},
      {"MapIndex", num(z.view.MapIndex)},
      {"FileMissing", num(z.trap.FileMissing)},
      {"BeaconCount", num(z.stn.BeaconCount)},
      {"TrafficCount", num(z.stn.TrafficCount)},
      {"MsgInCount", num(z.msg.MsgInCount)},
      {"MsgOutCount", num(z.msg.MsgOutCount)},
      {"BulletinCount", num(z.msg.BulletinCount)},
      {"MapCount", num(z.maps.MapCount)},
      {"CurSlot", num(z.maps.CurSlot)},
      {"SlotFile", z.maps.CurSlot >= 0 && z.maps.CurSlot <= 2
                       ? z.maps.Slots[static_cast<size_t>(z.maps.CurSlot)].SlotFile
                       : std::string()},
      {"MapLines", num(z.maps.MapLinesDrawn)},
      {"ScreenRows", num(z.ui.ScreenRows)},
      {"ActivityLabel", z.rx.ActivityLabel},
      {"MYCALL", z.tnc.MYCALL},
      {"UNcmd", z.tnc.UNcmd},
      {"PathInTNC", z.tnc.PathInTNC},
      {"LastTxTime", num(z.tnc.LastTxTime)},
      {"Date", vp.clock().DateText()},
      {"Time", vp.clock().TimeText()},
      {"Elapsed", Seconds(vp.clock().Elapsed())},
      {"TncOpens", num(vp.channel(1).opens)},
      {"DevOpens", num(vp.channel(2).opens)},
      {"KeysWaiting", num(static_cast<double>(vp.KeysWaiting()))},
      {"ZuluStamp", z.stn.ZuluStamp},
      {"LocalStamp", z.stn.LocalStamp},
      {"PortProblem", z.tnc.PortProblem[0]},
      {"DevicePortProblem", z.tnc.PortProblem[1]},
      {"LinesHeard", std::to_string(z.loop.LinesHeard)},
  };
  const TncLinkCounts& link = z.tnc.LinkCounts;
  const std::pair<const char*, long> linkCounts[] = {
      {"Link.heard", link.heard},
      {"Link.sent", link.sent},
      {"Link.digipeated", link.digipeated},
      {"Link.malformed", link.malformed},
      {"Link.notUi", link.notUi},
      {"Link.overLong", link.overLong},
      {"Link.garbage", link.garbage},
      {"Link.commands", link.commands},
      {"Link.cut", link.cut},
      {"Link.unsent", link.unsent},
      {"Link.lostOutput", link.lostOutput},
  };
  Lines out;
  // Escaping keeps an entry on its line even when a label or command holds a CR or LF.
  for (const auto& [name, value] : scalars) out.push_back(name + "=" + EscapeControls(value));
  for (const auto& [name, value] : linkCounts) out.push_back(std::string(name) + "=" + std::to_string(value));
  // Walking the catalogue brings a newly added setting into the dump without a change here.
  for (const auto& def : SettingCatalogue()) {
    std::string value = SettingText(z.set, def.name);
    // A secret (a feed's login) may hold the operator's passcode, and dumps go with bug reports: it is
    // shown as the screen shows it.
    if (def.secret) value = MaskedLogin(value);
    // The prefix separates a setting from a scalar of the same name, such as ViewLat.
    out.push_back(std::string("Set.") + def.name + "=" + EscapeControls(value));
  }
  return out;
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
    // characters. As unsigned they stay untouched for the later UTF-8 step. A CR becomes "\x0D".
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", b);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

Lines PortLines(const std::vector<std::pair<double, std::string>>& written) {
  Lines out;
  std::string pending;
  double last = 0;
  for (const auto& [time, bytes] : written) {
    last = time;
    for (char c : bytes) {
      // Only CR ends a line. An LF that follows it opens the next line and shows there as "\x0A".
      if (c != '\r') {
        pending += c;
        continue;
      }
      out.push_back(Stamp(time) + EscapeControls(pending));
      pending.clear();
    }
  }
  if (!pending.empty()) out.push_back(Stamp(last) + EscapeControls(pending));
  return out;
}

Lines TrafListOldestFirst(const std::vector<std::string>& ring, int next) {
  Lines out;
  const int n = static_cast<int>(ring.size());
  if (n == 0) return out;
  // The slot to be written next holds the oldest row. The double remainder brings any value into
  // range, also a negative one, since % keeps the sign: with 5 rows, 7 gives 2 and -1 gives 4.
  const int start = ((next % n) + n) % n;
  for (int i = 0; i < n; ++i) out.push_back(ring[static_cast<size_t>((start + i) % n)]);
  return out;
}

// The files are written one after another, so a failure leaves the earlier ones in the folder and
// the later ones unwritten.
void WriteDump(Zorp& z, VirtualPlatform& vp, const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path dir(folder);
  std::error_code ec;
  // A folder that already exists is not an error, and its files are overwritten by name.
  fs::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot create " + folder + ": " + ec.message());

  const int stations = z.stn.StnCount;
  // StnCount is the last row's index, so a count of 3 gives rows 0 to 3. The limit keeps the
  // getters inside the table. All three station files use it, so the same line number means the
  // same station in each.
  const int held = std::min(stations, z.stn.LineRows() - 1);
  WriteLines(dir / "stations.txt", TableRows(0, held, [&](int r) { return z.stn.Line(r); }));
  WriteLines(dir / "paths.txt", TableRows(0, held, [&](int r) { return z.stn.Path(r); }));
  WriteLines(dir / "hist.txt", TableRows(0, held, [&](int r) { return z.stn.Hist(r); }));
  WriteLines(dir / "beacons.txt", Rows(z.stn.BeaconList, 0, z.stn.BeaconCount));
  // Beacons start at row 0, but this list and the message lists start at row 1.
  WriteLines(dir / "traffic.txt", Rows(z.stn.TrafficList, 1, z.stn.TrafficCount));
  WriteLines(dir / "msgin.txt", Rows(z.msg.MsgIn, 1, z.msg.MsgInCount));
  WriteLines(dir / "msgout.txt", Rows(z.msg.MsgOut, 1, z.msg.MsgOutCount));
  WriteLines(dir / "traflist.txt", TrafListOldestFirst(z.msg.TrafList, z.msg.TrafPointer));
  WriteLines(dir / "bulletins.txt", Rows(z.msg.BulletinList, 1, z.msg.BulletinCount));
  // The dump does not clear the port logs, so it does not disturb what a later dump in the same
  // run will show.
  WriteLines(dir / "tnc-out.txt", PortLines(vp.channel(1).written));
  WriteLines(dir / "dev-out.txt", PortLines(vp.channel(2).written));
  WriteLines(dir / "screen.txt", ScreenLines(vp.screen()));
  WriteLines(dir / "tones.txt", ToneLines(vp.tones()));
  WriteLines(dir / "state.txt", StateLines(z, vp));
  try {
    vp.screen().SavePng((dir / "screen.png").string());
  } catch (const TrapError&) {
    // The platform's own error is turned into the kind the text files throw, so callers handle one
    // kind and get the file's name.
    throw std::runtime_error("cannot write " + (dir / "screen.png").string());
  }
}

}  // namespace zorp
