// Objects (stations reported on behalf of something else) and the placement of stations that send
// no usable position near the digipeater that heard them.
#include "decode/objects.h"

#include <algorithm>
#include <string_view>

#include "base/position_text.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"

namespace zorp {

void DecodeObject(Zorp& z, std::string& line, int g, int c, std::string& call9, bool accept) {
  if (c < 1 || g < 1 || g >= c) return;
  if (!accept && !In(At(line, c + 25), "NS")) return;
  z.rep.IsObject = true;
  const std::string name = PadTo(Mid(line, c + 1, 9), 9);
  FindStation(z, name);
  if (z.stn.CurStn < 0) AddStation(z, name);

  const std::string header = Mid(line, g + 1, c - g);  // from the ">" up to and including the colon
  line = name + " " + header + Mid(line, c + 10) + Spaces(80);
  const int newC = static_cast<int>(name.size() + header.size()) + 1;
  if (static_cast<int>(line.size()) > newC + 71) {
    // The sender's tag lands in columns 75-80 of the object's row.
    SetMid(line, newC + 65, "<" + Right(RTrim(call9), 4) + ">");
  }
  call9 = name;
}

bool PlaceInVicinity(Zorp& z, std::string& line, int g, int c) {
  (void)c;
  StationTable& t = z.stn;
  if (t.CurStn < 0 || g < 1) return false;
  int start;
  const int comma = Instr(g, line, ",");
  if (comma > 0 && comma - g <= 11) {
    start = comma + 1;
  } else {
    const int gt = Instr(g + 1, line, ">");
    if (gt == 0) return false;
    start = gt + 1;
  }
  int end = 0;
  for (int k = 4; k <= 10 && end == 0; ++k)
    if (In(At(line, start + k - 1), ",:*\\/>")) end = start + k - 1;
  if (end == 0) return false;
  // The digipeater's row: the first 1 .. StnCount holding its call, as the table's index finds it.
  char digi[9];
  const std::string_view name = MidView(line, start, end - start);
  std::fill(std::copy(name.begin(), name.end(), digi), digi + 9, ' ');
  const int r = t.IndexedRow(std::string_view(digi, 9));
  if (r >= 1) {
    const std::string& d = t.Line(r);
    double lat = 0, lon = 0;
    // A digipeater whose own position is unknown gives nothing to be near.
    if (!ReadPosition(d, lat, lon)) return false;
    double spread = 6;
    const int brace = Instr(38, d, "{");
    if (brace > 0) spread = Val(Mid(d, brace + 1, 3)) / 1600;
    lat += (z.io.clock().Rnd() - 0.5) * spread / 60;
    lon += (z.io.clock().Rnd() - 0.5) * spread / 60;
    std::string pos = FormatPosition(lat, lon, '/');
    SetMid(pos, 6, "  ");
    SetMid(pos, 16, "  ");
    SetMid(t.Line(t.CurStn), 19, pos + ".vicinity");
    return true;
  }
  return false;
}

}  // namespace zorp
