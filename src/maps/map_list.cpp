/*
 * Loads the list of available maps into the shared map state and picks the entry that fits the
 * current view. LoadMapList fills MapList and MapCount and either sets the view or only moves the
 * cursor. SelectMap then scans those entries using the view centre and range, so it has nothing to
 * choose from until a list is loaded. The line splitting and range rounding feed the loader, and
 * failures and notices go straight to the screen.
 */
#include "maps/map_list.h"

#include <cmath>
#include <memory>
#include <utility>

#include "core/error_trap.h"
#include "core/text.h"
#include "core/zorp.h"

namespace zorp {

namespace {

constexpr double kFallbackRange = 8192;  // the widest view, for a list whose range line is unusable

// The header numbers' comments and the entries' further items are ignored.
double HeaderNumber(TextFile& f, std::string* comment = nullptr) {
  // A header cut short yields zeros, and PowerOfTwoRange turns a zero range into the fallback.
  if (f.Eof()) return 0;
  const std::string line = f.LineInput();
  if (comment) {
    const size_t comma = line.find(',');
    *comment = comma == std::string::npos ? std::string() : line.substr(comma + 1);
  }
  return Val(line);
}

bool KeptName(std::string_view name) {
  if (name.empty()) return false;
  const unsigned char c = static_cast<unsigned char>(name[0]);
  return c > ' ' && c != '*';
}

// An error other than file-not-found is reported as a missing directory. With a view already set,
// to the nearest whole degree, only the list name changes to USA and the entries in memory stay.
// With no view there is nothing to run on, so the program ends.
void ListMissing(Zorp& z, int number) {
  Framebuffer& fb = z.io.screen();
  fb.Cls();
  if (number != err::FileNotFound) {
    fb.Print("Can't find MAP or MAPS directory", true);
    return;
  }
  if (std::lround(z.set.ViewLat) != 0 || std::lround(z.set.ViewLon) != 0) {
    fb.Print("FILE NOT FOUND", true);
    z.set.MapListName = "USA";
    return;
  }
  fb.Print("Can't run without MAPLIST." + z.set.MapListName + "!", true);
  throw ProgramEnd{false};
}

bool OwnPositionKnown(const Zorp& z) {
  const std::string& own = z.stn.Line(0);
  return Val(Mid(own, 19, 7)) != 0 || Val(Mid(own, 28, 8)) != 0;
}

}  // namespace

OpeningFile::OpeningFile(Zorp& z, std::string name) : z_(z), saved_(std::move(z.ui.FileName)) {
  z_.ui.FileName = std::move(name);
}
OpeningFile::~OpeningFile() { z_.ui.FileName = std::move(saved_); }

// The small addend keeps an exact power from dropping a step when log2 comes out slightly low.
// Fractions work too: 0.3 has log2 -1.74, floored to -2, giving 0.25. The negated comparison also
// catches a range that is not a number.
double PowerOfTwoRange(double range) {
  if (!(range > 0) || !std::isfinite(range)) return kFallbackRange;
  return std::pow(2.0, std::floor(std::log2(range) + 0.000001));
}

std::string ListItem(std::string_view line, int index) {
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  const size_t comma = line.find(',', start);
  return Trim(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
}

void LoadMapList(Zorp& z) {
  MapsState& m = z.maps;
  z.ui.FileName = "MAPLISTS\\MAPLIST." + z.set.MapListName;
  std::unique_ptr<TextFile> f;
  // Cleared first, so a code left by an earlier failure is not taken for this one.
  z.trap.FileMissing = 0;
  if (!Guard(z, [&] { f = z.io.files().Open(z.ui.FileName, TextFile::Mode::Input); }) || !f) {
    ListMissing(z, z.trap.FileMissing);
    return;
  }

  std::string comment;
  const double lat = Single(HeaderNumber(*f, &comment));
  // The word counts only when it starts beyond position 14 of the comment.
  m.ListIsDefault = Instr(comment, "DEFAULT") > 14;
  const double lon = Single(HeaderNumber(*f));
  const double range = PowerOfTwoRange(HeaderNumber(*f));
  HeaderNumber(*f);
  while (!f->Eof() && f->LineInput() != "* BEGIN *") {
  }

  int count = 0;
  while (!f->Eof() && count < MapListCapacity) {
    const std::string line = f->LineInput();
    const std::string name = ListItem(line, 0);
    // The raw first character decides, so an indented name is a comment too.
    if (line.empty() || !KeptName(line) || !KeptName(name)) continue;
    // The increment comes first, so entries start at 1 and entry 0 stays free for
    // ShowListEntryMap.
    MapEntry& e = m.MapList[static_cast<size_t>(++count)];
    e.MapName = PadTo(name, 21);
    e.MapLat = Single(Val(ListItem(line, 1)));
    e.MapLon = Single(Val(ListItem(line, 2)));
    e.MapSize = Single(Val(ListItem(line, 3)));
  }
  f->Close();
  m.MapCount = count;

  if (count >= MapListCapacity - 1) {
    Framebuffer& fb = z.io.screen();
    fb.Cls();
    fb.TextAt(12, 25, "Too many MAPS in MAPLIST.map", fb.Foreground());
    WaitSeconds(z, 4);
  }
  z.view.Preset[1] = SavedView{lat, lon, range};
  if (m.FirstList) {
    m.FirstList = false;
    // A configured station keeps its own view; a fresh one starts at the list's default map. Either
    // way the cursor starts at the view centre, or the first map would give its distance from 0N 0W.
    if (OwnPositionKnown(z)) {
      z.view.CursorLat = z.set.ViewLat;
      z.view.CursorLon = z.set.ViewLon;
      return;
    }
    z.set.ViewLat = lat;
    z.set.ViewLon = lon;
    z.set.ViewRange = range;
    z.view.CursorLat = lat;
    z.view.CursorLon = lon;
  } else {
    // The view stays; the cursor waits at the new list's default for Home to move there.
    z.view.CursorLat = lat;
    z.view.CursorLon = lon;
    ShowMessage(z, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ", 14);
  }
}

void SelectMap(Zorp& z) {
  const double lat = z.set.ViewLat, lon = z.set.ViewLon, range = z.set.ViewRange;
  // 57.296 turns degrees into radians. At latitude 40 a map centre 2 degrees of longitude away
  // gives 2 * 45 * 0.766 = 69; with range 32 the sum 101 fits a MapSize of 128, with range 64 it
  // does not.
  const double cosLat = std::cos(lat / 57.296);
  z.view.MapIndex = 1;
  for (int i = 1; i <= z.maps.MapCount; ++i) {
    const MapEntry& e = z.maps.MapList[static_cast<size_t>(i)];
    if (std::fabs(lon - e.MapLon) * 45 * cosLat + range < e.MapSize &&
        std::fabs(lat - e.MapLat) * 60 + range < e.MapSize) {
      // Matches at entries 3 and 7 leave 3 here and 7 in MapIndex; a single match leaves 1 here.
      z.view.PrevMapIndex = z.view.MapIndex;
      z.view.MapIndex = i;
    }
  }
}

void ShowMessage(Zorp& z, std::string_view text, int) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows, 1, PadTo(text, 80), fb.Foreground(), 0);
}

void WaitSeconds(Zorp& z, double n) {
  double start = z.io.clock().Timer();
  for (;;) {
    const double now = z.io.clock().Timer();
    // The timer restarts from zero at midnight, so the count begins again and the wait can last
    // longer than n.
    if (now < start) start = now;  // midnight
    if (now - start >= n) return;
    if (z.io.Ending()) throw ProgramEnd{false};
    z.io.Idle();
  }
}

}  // namespace zorp
