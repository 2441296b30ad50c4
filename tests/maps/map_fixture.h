// Map lists and map files held in memory for the map tests.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/memory_files.h"
#include "base/state/zorp.h"
#include "maps/map_view.h"
#include "platform/detail/dos_names.h"
#include "test_rig.h"

namespace zorp::test {

// Lines joined with CR LF, as the data files are written.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// A map file: reference corner, scale, four unused numbers, the format line and the body.
inline std::string MapFile(double lat, double lon, double scale, const std::string& format,
                           const std::vector<std::string>& body) {
  std::vector<std::string> lines = {NumTrim(lat) + ", lat",
                                    NumTrim(lon) + ", lon",
                                    NumTrim(scale) + ", scale",
                                    "0, a",
                                    "0, b",
                                    "0, c",
                                    "0, d",
                                    format};
  lines.insert(lines.end(), body.begin(), body.end());
  return Lines(lines);
}

// Files in memory that list their names by pattern, as the file layer does.
struct ListedFiles : MemoryFiles {
  std::vector<std::string> List(std::string_view pattern) override {
    const std::string key = Key(pattern);
    const size_t slash = key.rfind('\\');
    const std::string dir = key.substr(0, slash + 1), file = key.substr(slash + 1);
    std::vector<std::string> out;
    for (const auto& [name, text] : content)
      if (name.starts_with(dir) && name.find('\\', dir.size()) == std::string::npos &&
          detail::WildcardMatch(file, name.substr(dir.size())))
        out.push_back(name.substr(dir.size()));
    return out;
  }
};

struct MapRig {
  MapRig() : files(new MemoryFiles), rig(TestStart(), std::unique_ptr<Files>(files)) {}
  MemoryFiles* files;
  Rig rig;
  Zorp& z = rig.z;
  std::string Row(int row) { return z.io.screen().RowText(row); }
  // A view centred on (lat, lon) with its scales worked out and the cursor at the centre, as a redraw
  // leaves it.
  void View(double lat, double lon, double range) {
    z.set.ViewLat = lat;
    z.set.ViewLon = lon;
    z.set.ViewRange = range;
    z.view.CosLat = std::cos(lat / 57.296);
    ViewScales(z);
    z.view.CursorLat = lat;
    z.view.CursorLon = lon;
  }
  int Opened(const std::string& name) {
    int n = 0;
    for (const std::string& o : files->opened) n += MemoryFiles::Key(o) == MemoryFiles::Key(name);
    return n;
  }
  // One list entry per map, at 1-based index order.
  void Entry(int i, const std::string& name, double lat, double lon, double size) {
    MapEntry& e = z.maps.MapList[static_cast<size_t>(i)];
    e.MapName = PadTo(name, 21);
    e.MapLat = lat;
    e.MapLon = lon;
    e.MapSize = size;
    z.maps.MapCount = std::max(z.maps.MapCount, i);
  }
};

}  // namespace zorp::test
