// Reading the map list, choosing the map for the view, and the list that fits the own position.
#include "maps/map_list.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include "base/error_trap.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"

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
  const std::string text = "Can't run without MAPLIST." + z.set.MapListName + "!";
  fb.Print(text, true);
  const std::string why = z.trap.Reason.empty() ? std::string("not found") : z.trap.Reason;
  throw ProgramEnd{false, text + " (MAPLISTS\\MAPLIST." + z.set.MapListName + ": " + why + ")"};
}

bool OwnPositionKnown(const Zorp& z) {
  const std::string& own = z.stn.Line(0);
  return Val(Mid(own, 19, 7)) != 0 || Val(Mid(own, 28, 8)) != 0;
}

// The list's choice rule: a map of this centre and size holds the whole view. cosLat is cos(lat),
// worked out once by a caller that scans a whole list.
bool ViewInMap(double mapLat, double mapLon, double mapSize, double lat, double lon, double range, double cosLat) {
  return std::fabs(lon - mapLon) * 45 * cosLat + range < mapSize && std::fabs(lat - mapLat) * 60 + range < mapSize;
}

// The smallest map below the outline size that holds a range-8 view of a place, over the maps of a
// list taken one by one; 0 while there is none.
class SmallestMap {
 public:
  SmallestMap(double lat, double lon) : lat_(lat), lon_(lon), cosLat_(std::cos(lat / 57.296)) {}
  void Take(double mapLat, double mapLon, double mapSize) {
    if (mapSize < kOutlineMapSize && ViewInMap(mapLat, mapLon, mapSize, lat_, lon_, kPlaceViewRange, cosLat_) &&
        (size_ == 0 || mapSize < size_))
      size_ = mapSize;
  }
  double Size() const { return size_; }

 private:
  double lat_, lon_, cosLat_;
  double size_ = 0;
};

// One entry as read, its name still in the line: a list of thousands is scanned without a copy
// of each name.
struct ListedMap {
  std::string_view name;
  double lat = 0, lon = 0, size = 0;
  MapEntry Entry() const {
    MapEntry e;
    e.MapName = PadTo(name, 21);
    e.MapLat = lat;
    e.MapLon = lon;
    e.MapSize = size;
    return e;
  }
};

// What the first lines of a list say: the default view and whether the list is the uncustomised one.
struct ListHeader {
  double lat = 0, lon = 0, range = 0;
  bool isDefault = false;
};

// Reads a list file's header, then hands each entry it keeps to take, in list order, up to the
// capacity. Returns the number kept.
template <class Take>
int ReadList(TextFile& f, ListHeader& head, Take take) {
  std::string comment;
  head.lat = Single(HeaderNumber(f, &comment));
  head.isDefault = Instr(comment, "DEFAULT") > 14;
  head.lon = Single(HeaderNumber(f));
  head.range = PowerOfTwoRange(HeaderNumber(f));
  HeaderNumber(f);
  while (!f.Eof() && f.LineInput() != "* BEGIN *") {
  }
  int count = 0;
  while (!f.Eof() && count < MapListCapacity) {
    const std::string line = f.LineInput();
    const std::string_view name = ListItemView(line, 0);
    // The raw first character decides, so an indented name is a comment too.
    if (line.empty() || !KeptName(line) || !KeptName(name)) continue;
    const ListedMap e{name, Single(Val(ListItemView(line, 1))), Single(Val(ListItemView(line, 2))),
                      Single(Val(ListItemView(line, 3)))};
    take(++count, e);
  }
  return count;
}

// Opens "MAPLISTS\MAPLIST." + MapListName and fills MapList and MapCount from it. False (with the
// failure reported as the list's rules say) when it cannot be opened.
bool ReadMapList(Zorp& z, ListHeader& head) {
  MapsState& m = z.maps;
  z.ui.FileName = "MAPLISTS\\MAPLIST." + z.set.MapListName;
  std::unique_ptr<TextFile> f;
  z.trap.FileMissing = 0;
  if (!Guard(z, [&] { f = z.io.files().Open(z.ui.FileName, TextFile::Mode::Input); }) || !f) {
    ListMissing(z, z.trap.FileMissing);
    return false;
  }
  const int count =
      ReadList(*f, head, [&](int i, const ListedMap& e) { m.MapList[static_cast<size_t>(i)] = e.Entry(); });
  f->Close();
  m.MapCount = count;
  m.ListIsDefault = head.isDefault;

  if (count >= MapListCapacity - 1) {
    Framebuffer& fb = z.io.screen();
    fb.Cls();
    fb.TextAt(12, 25, "Too many MAPS in MAPLIST.map", fb.Foreground());
    WaitSeconds(z, 4);
  }
  z.view.Preset[1] = SavedView{head.lat, head.lon, head.range};
  return true;
}

// The list suffix of a file name "MAPLIST.XXX" when it is one MapListName can hold, else empty.
std::string ListSuffix(std::string_view fileName) {
  const size_t dot = fileName.find('.');
  if (dot == std::string_view::npos || UCase(fileName.substr(0, dot)) != "MAPLIST") return {};
  const std::string_view suffix = fileName.substr(dot + 1);
  if (suffix.empty() || suffix.size() > 3) return {};
  for (const char c : suffix)
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  return std::string(suffix);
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

std::string_view ListItemView(std::string_view line, int index) {
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    const size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) return {};
    start = comma + 1;
  }
  const size_t comma = line.find(',', start);
  std::string_view item = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
  while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
  return RTrimView(item);
}

std::string ListItem(std::string_view line, int index) { return std::string(ListItemView(line, index)); }

void LoadMapList(Zorp& z) {
  MapsState& m = z.maps;
  ListHeader head;
  if (!ReadMapList(z, head)) return;
  if (m.FirstList) {
    m.FirstList = false;
    // A configured station keeps its own view; a fresh one starts at the list's default map. Either
    // way the cursor starts at the view centre, or the first map would give its distance from 0N 0W.
    if (OwnPositionKnown(z)) {
      z.view.CursorLat = z.set.ViewLat;
      z.view.CursorLon = z.set.ViewLon;
      return;
    }
    z.set.ViewLat = head.lat;
    z.set.ViewLon = head.lon;
    z.set.ViewRange = head.range;
    z.view.CursorLat = head.lat;
    z.view.CursorLon = head.lon;
  } else {
    // The view stays; the cursor waits at the new list's default for Home to move there.
    z.view.CursorLat = head.lat;
    z.view.CursorLon = head.lon;
    ShowMessage(z, " Hit HOME to redraw map at new MAPLIST default  or ESC to return cursor here. ", 14);
  }
}

bool MapHoldsView(const MapEntry& e, double lat, double lon, double range, double cosLat) {
  return ViewInMap(e.MapLat, e.MapLon, e.MapSize, lat, lon, range, cosLat);
}

bool MapThere(const MapEntry& e, double lat, double lon) {
  SmallestMap smallest(lat, lon);
  smallest.Take(e.MapLat, e.MapLon, e.MapSize);
  return smallest.Size() > 0;
}

double SmallestMapThere(std::span<const MapEntry> entries, double lat, double lon) {
  SmallestMap smallest(lat, lon);
  for (const MapEntry& e : entries) smallest.Take(e.MapLat, e.MapLon, e.MapSize);
  return smallest.Size();
}

std::string ListForPosition(Files& files, double lat, double lon) {
  struct Candidate {
    double size = 0;
    int count = 0;
    std::string key, suffix;
  };
  std::optional<Candidate> best;
  for (const std::string& name : files.List("MAPLISTS\\MAPLIST.*")) {
    const std::string suffix = ListSuffix(name);
    if (suffix.empty()) continue;
    std::unique_ptr<TextFile> f;
    try {
      f = files.Open("MAPLISTS\\" + name, TextFile::Mode::Input);
    } catch (const TrapError&) {
      continue;  // a list that cannot be read is no candidate; the operator's own choice reports it
    }
    if (!f) continue;
    ListHeader head;
    SmallestMap smallest(lat, lon);
    const int count = ReadList(*f, head, [&](int, const ListedMap& e) { smallest.Take(e.lat, e.lon, e.size); });
    f->Close();
    if (smallest.Size() == 0) continue;
    Candidate c{smallest.Size(), count, UCase(suffix), suffix};
    if (!best || std::tie(c.size, c.count, c.key) < std::tie(best->size, best->count, best->key)) best = std::move(c);
  }
  return best ? best->suffix : std::string();
}

bool FitMapListToPosition(Zorp& z, double lat, double lon) {
  MapsState& m = z.maps;
  if (lat == 0 && lon == 0) return false;  // no position yet
  const int count = std::clamp(m.MapCount, 0, static_cast<int>(m.MapList.size()) - 1);
  if (SmallestMapThere(std::span<const MapEntry>(m.MapList).subspan(1, static_cast<size_t>(count)), lat, lon) > 0)
    return false;
  const std::string chosen = ListForPosition(z.io.files(), lat, lon);
  if (chosen.empty() || UCase(chosen) == UCase(z.set.MapListName)) return false;
  const std::string before = z.set.MapListName;
  z.set.MapListName = chosen;
  ListHeader head;
  if (!ReadMapList(z, head)) {
    z.set.MapListName = before;
    return false;
  }
  return true;
}

void SelectMap(Zorp& z) {
  const double lat = z.set.ViewLat, lon = z.set.ViewLon, range = z.set.ViewRange;
  const double cosLat = std::cos(lat / 57.296);
  z.view.MapIndex = 1;
  for (int i = 1; i <= z.maps.MapCount; ++i) {
    if (MapHoldsView(z.maps.MapList[static_cast<size_t>(i)], lat, lon, range, cosLat)) {
      z.view.PrevMapIndex = z.view.MapIndex;
      z.view.MapIndex = i;
    }
  }
}

}  // namespace zorp
