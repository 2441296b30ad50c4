// A map list and a map file as the map view finds them: the list is read, every map it names is the
// fuzzed map file, and the view is drawn, zoomed in and out and shown with the map borders. The first
// byte picks the view's tilt, the label level and the zoom steps; the list runs to the first NUL
// byte, the map file is the rest.
#include "base/file_names.h"
#include "harness.h"
#include "maps/map_drawing.h"
#include "maps/map_list.h"
#include "maps/map_view.h"

namespace {

constexpr int kZooms[] = {zorp::zoomkey::PgUp, zorp::zoomkey::PgDn, zorp::zoomkey::CtrlPgUp, zorp::zoomkey::Eighth};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  const std::string_view list = in.Until('\0');
  zorp::fuzz::Rig r;
  zorp::Zorp& z = r.z;
  z.set.MapListName = "FUZ";
  r.Put("MAPLISTS\\MAPLIST.FUZ", list);
  r.Run([&] { zorp::SetupScreenGeometry(z); });
  r.Run([&] { zorp::LoadMapList(z); });
  for (int i = 0; i <= z.maps.MapCount; ++i) {
    const std::string name = zorp::RTrim(z.maps.MapList[static_cast<size_t>(i)].MapName);
    if (!name.empty()) r.Put(zorp::CompleteFileName(name, "MAPS", "MAP", zorp::MapNames), in.Rest());
  }
  z.view.TiltView = choice & 1;
  r.Run([&] { zorp::Redraw(z); });
  for (int step = 0; step < 2; ++step) {
    const int zoom = kZooms[(choice >> (1 + 2 * step)) & 3];
    r.Run([&] {
      zorp::MapZoomKey(z, zoom);
      zorp::Redraw(z);
    });
  }
  z.maps.BordersDisplay = true;
  r.Run([&] { zorp::MapBorders(z, 0); });
  return 0;
}
