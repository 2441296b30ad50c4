// Loading map files of every format into the three slots, their point codes, polyline boxes and labels.
#include "maps/map_files.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "base/error_trap.h"
#include "base/file_names.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/map_list.h"

namespace zorp {

namespace {

// Guards the casts to int16_t: converting a double outside that range is undefined, and a NaN or
// an infinity fails here too.
bool FitsRecord(double v) {
  return std::isfinite(v) && v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max();
}

// Fills one slot from an open map file, stopping (and saying so) where the fixed stores end.
class MapReader {
 public:
  MapReader(Zorp& z, TextFile& f, MapSlot& slot) : z_(z), f_(f), s_(slot) {}

  // Consumes eight lines in fixed order: latitude, longitude, scale, four numbers that are
  // skipped, then the format name. A file that ends early gives zeros and an empty name, which
  // Body reads as Plain.
  std::string Header() {
    s_.SlotLat = Single(Number());
    s_.SlotLon = Single(Number());
    s_.SlotScale = Single(Number());
    for (int i = 0; i < 4; ++i) Number();
    return f_.Eof() ? std::string() : f_.LineInput();
  }

  // Each format reader must stop just past its own end mark, because Labels carries on from
  // wherever the file then stands.
  void Body(const std::string& format) {
    if (format == "Compressed") Compressed();
    else if (format == "LineFormat") LineFormat();
    else Plain();
    Labels();
  }

 private:
  double Number() { return f_.Eof() ? 0 : Val(f_.LineInput()); }

  // Points are stored from index 1, as p_ is raised before the write. A full store drops the rest,
  // but the reader keeps going so that it still reaches the labels, and the message appears once.
  void Store(double x, double y) {
    if (p_ >= SlotPointCapacity) {
      if (!pointsFull_)
        ShowMessage(z_, " Map has more than " + std::to_string(SlotPointCapacity) + " points: the rest is not drawn.",
                    12);
      pointsFull_ = true;
      return;
    }
    ++p_;
    s_.PtX[static_cast<size_t>(p_)] = static_cast<int16_t>(x);
    s_.PtY[static_cast<size_t>(p_)] = static_cast<int16_t>(y);
    s_.SlotPoints = p_;
  }
  // A stored x of 0 is the pen-up and y carries its code. A code that does not fit becomes 0, so
  // the break between polylines is kept.
  void Marker(double code) { Store(0, FitsRecord(code) ? code : 0); }
  // A point must not read back as a pen-up marker, so x of 0 or below (a broken code) is dropped.
  void Point(const MapPoint& pt) {
    if (pt.x > 0 && FitsRecord(pt.x) && FitsRecord(pt.y)) Store(pt.x, pt.y);
  }

  void Plain() {
    while (!f_.Eof()) {
      const std::string line = f_.LineInput();
      const double x = std::round(Val(ListItem(line, 0)));
      const double y = Val(ListItem(line, 1));
      if (x == 0) {
        // The code is on the line after the marker and is read even for the closing "0,-1";
        // otherwise that line would be taken for the first label.
        Marker(Number());
        if (y == -1) return;
      } else {
        // A point beyond the 16-bit store is a broken record and is dropped, as Point drops it.
        const std::optional<int> py = IntWithin(RoundEven(y * z_.view.VScale), std::numeric_limits<int16_t>::min(),
                                                std::numeric_limits<int16_t>::max());
        if (FitsRecord(x) && py) Point({static_cast<int>(x), *py});
      }
    }
  }

  void Compressed() {
    while (!f_.Eof()) {
      const std::string line = f_.LineInput();
      const std::string marker = RTrim(line);
      // Markers are tested before point codes because they are long enough to decode as points: "
      // 0," would give x = 5 * 16 + 2 = 82.
      if (marker == " 0,0" || marker == " 0,-1") {
        Marker(Number());
        if (marker == " 0,-1") return;
      } else if (line.size() >= 3) {
        Point(PointCode(line.substr(0, 3), z_.view.VScale));
      }
    }
  }

  // Each line is one polyline: its code, a comma, then three-character points packed together.
  // Lines without a comma are skipped, and a code of -1 ends the points without storing a marker.
  void LineFormat() {
    while (!f_.Eof()) {
      const std::string line = f_.LineInput();
      const size_t comma = line.find(',');
      if (comma == std::string::npos) continue;
      const double code = Val(line.substr(0, comma));
      if (code == -1) return;
      Marker(code);
      const std::string points = line.substr(comma + 1);
      // A short last group (a cut line) has no complete point in it.
      for (size_t i = 0; i + 3 <= points.size(); i += 3) Point(PointCode(points.substr(i, 3), z_.view.VScale));
    }
  }

  void Labels() {
    int n = 0;
    while (!f_.Eof()) {
      const std::string line = f_.LineInput();
      if (Trim(line).empty()) continue;
      if (n >= SlotLabelCapacity) {
        ShowMessage(z_, " Map has more than " + std::to_string(SlotLabelCapacity) + " labels: the rest are not shown.",
                    12);
        break;
      }
      std::string text = ListItem(line, 0);
      // The length test keeps a lone quote from counting as both the opening and the closing one.
      if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
      ++n;
      s_.LblText[static_cast<size_t>(n)] = PadTo(text, 12);
      s_.LblLat[static_cast<size_t>(n)] = Single(Val(ListItem(line, 1)));
      s_.LblLon[static_cast<size_t>(n)] = Single(Val(ListItem(line, 2)));
      s_.LblRange[static_cast<size_t>(n)] = Single(Val(ListItem(line, 3)));
    }
    s_.SlotLabels = n;
  }

  Zorp& z_;
  TextFile& f_;
  MapSlot& s_;
  int p_ = 0;
  bool pointsFull_ = false;
};

// What SlotFile holds for a list name: the file name as opened, less its first 5 characters.
std::string SlotFileOf(std::string_view listName) {
  // LoadMap builds SlotFile with the same completion and cut; the two must change together or
  // EnsureMapLoaded would no longer recognise a loaded map.
  return Mid(CompleteFileName(RTrim(listName), "MAPS", "MAP", MapNames), 6);
}

void LoadMap(Zorp& z) {
  MapsState& m = z.maps;
  // Slots fill in order 0, 1, 2; after that the one with the lowest SlotUse is replaced, the first
  // on a tie. Uses of 5, 2, 2 pick slot 1. NextSlot then becomes 2, so the following load takes
  // slot 2 without comparing uses.
  if (m.NextSlot > 2) {
    double least = 9999;
    for (int i = 0; i <= 2; ++i) {
      if (m.Slots[static_cast<size_t>(i)].SlotUse < least) {
        least = m.Slots[static_cast<size_t>(i)].SlotUse;
        m.NextSlot = i;
      }
    }
    // Reached with NextSlot still above 2 when no use count is below 9999.
    if (m.NextSlot > 2) m.NextSlot = 0;
    for (MapSlot& s : m.Slots) s.SlotUse = 1;
  }
  const std::string listName = RTrim(m.MapList[static_cast<size_t>(z.view.MapIndex)].MapName);
  const std::string fileName = CompleteFileName(listName, "MAPS", "MAP", MapNames);
  ShowMessage(z, "Spinning up disk...", 12);
  std::unique_ptr<TextFile> f;
  z.trap.FileMissing = 0;
  {
    // The inner block puts FileName back as soon as the attempt to open is over.
    const OpeningFile naming(z, fileName);
    Guard(z, [&] { f = z.io.files().Open(fileName, TextFile::Mode::Input); });
  }
  m.MapLoadFailed = !f;  // the replay page says so
  if (!f) {
    if (z.trap.FileMissing == err::FileNotFound) {
      m.CurSlot = 0;
      WaitSeconds(z, 1);
    } else {
      ShowMessage(z, "Maps or MAPS directory not found!", 12);
    }
    return;
  }
  m.MapsFound = true;
  const int slot = m.NextSlot;
  MapSlot& s = m.Slots[static_cast<size_t>(slot)];
  // Store sets SlotPoints only when it stores something, so without this a file with no points
  // would keep the former map's count.
  s.SlotPoints = 0;
  s.SlotLabels = 0;
  MapReader reader(z, *f, s);
  const std::string format = reader.Header();
  ShowMessage(z, "***  LOADING (" + listName + ")  INTO RAM.  FORMAT is " + format, 12);
  reader.Body(format);
  MeasurePolylines(s);
  f->Close();
  s.SlotFile = Mid(fileName, 6);
  m.CurSlot = slot;
  m.NextSlot = slot + 1;
}

}  // namespace

// Each character counts from 27. The third supplies the low part of both coordinates: its eights
// go to x, the remainder to y. For "0A%" the values are 21, 38 and 10, so h = 1 and l = 2, giving
// x = 21 * 16 + 1 = 337 and y = 38 * 8 + 2 = 306 before scaling.
MapPoint PointCode(std::string_view code, double vscale) {
  const int a1 = static_cast<unsigned char>(At(code, 1)), a2 = static_cast<unsigned char>(At(code, 2)),
            a3 = static_cast<unsigned char>(At(code, 3));
  // Rounding down keeps l within 0 to 7 even for a character below 27: -7 gives h = -1 and l = 1.
  const int h = static_cast<int>(std::floor((a3 - 27) / 8.0));
  const int l = (a3 - 27) - 8 * h;
  return {(a1 - 27) * 16 + h, static_cast<int>(RoundEven(((a2 - 27) * 8 + l) * vscale))};
}

// Every x of 0 opens a new box, and later points widen it. Stored x values 0, 10, 30, 0, 5 give
// one box with Marker 1, Last 3 and x from 10 to 30, and a second with Marker 4 and Last 5.
void MeasurePolylines(MapSlot& slot) {
  slot.Polylines.clear();
  const int last = std::min(slot.SlotPoints, static_cast<int>(std::min(slot.PtX.size(), slot.PtY.size())) - 1);
  for (int p = 1; p <= last; ++p) {
    const int x = slot.PtX[static_cast<size_t>(p)], y = slot.PtY[static_cast<size_t>(p)];
    if (x == 0) {
      PolylineBox& b = slot.Polylines.emplace_back();
      b.Marker = b.Last = p;
      continue;
    }
    // Points before the first marker belong to no polyline: they are never drawn.
    if (slot.Polylines.empty()) continue;
    PolylineBox& b = slot.Polylines.back();
    // MinX above MaxX means the box has no point yet, so the first point sets both ends.
    if (b.MinX > b.MaxX) {
      b.MinX = b.MaxX = x;
      b.MinY = b.MaxY = y;
    } else {
      b.MinX = std::min(b.MinX, x);
      b.MaxX = std::max(b.MaxX, x);
      b.MinY = std::min(b.MinY, y);
      b.MaxY = std::max(b.MaxY, y);
    }
    b.Last = p;
  }
}

void EnsureMapLoaded(Zorp& z) {
  MapsState& m = z.maps;
  const int old = m.CurSlot;
  // -1 stands for "no slot holds the map" until the search or LoadMap sets a slot.
  m.CurSlot = -1;
  const std::string wanted = PadTo(SlotFileOf(m.MapList[static_cast<size_t>(z.view.MapIndex)].MapName), 21);
  for (int i = 0; i <= 2; ++i) {
    const MapSlot& s = m.Slots[static_cast<size_t>(i)];
    if (!s.SlotFile.empty() && PadTo(s.SlotFile, 21) == wanted) m.CurSlot = i;
  }
  // Compared before loading, so a map that must be loaded also counts as a change and resets the
  // label level.
  if (m.CurSlot != old && !m.BordersDisplay) z.view.LabelLevel = z.set.ViewRange;
  // An empty list names no map: nothing to load, and no sign that the maps are missing.
  if (RTrim(m.MapList[static_cast<size_t>(z.view.MapIndex)].MapName).empty()) return;
  if (m.CurSlot == -1) LoadMap(z);
  if (!m.MapsFound) {
    Framebuffer& fb = z.io.screen();
    fb.Print("Can't find MAPS!  Did you use PKUNZIP -d when you installed ZORP???", true);
    throw ProgramEnd{false, "Can't find MAPS!  No map file of the list could be opened."};
  }
}

int SlotLabels(Zorp& z) {
  const int slot = z.maps.CurSlot;
  return slot >= 0 && slot <= 2 ? z.maps.Slots[static_cast<size_t>(slot)].SlotLabels : 0;
}

// Ignored while no slot is current; the clamp keeps the count within the label store.
void SetSlotLabels(Zorp& z, int labels) {
  const int slot = z.maps.CurSlot;
  if (slot < 0 || slot > 2) return;
  z.maps.Slots[static_cast<size_t>(slot)].SlotLabels = std::clamp(labels, 0, SlotLabelCapacity);
}

}  // namespace zorp
