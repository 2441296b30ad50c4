// The point files drawn over the map: an overlay file (POS\*.POS, added to the station table or shown
// once), the mile-marker table (SYSTEM\MILEMARK.DAT) and the call-area table (SYSTEM\DXcalls.dat).
// The first byte picks the file and the view's range; up to the first NUL byte come the keys the
// operator types (the mile-marker finder's highway and mile), the file is the rest. The view is drawn
// again afterwards, with whatever the file left in the station table.
#include <cmath>

#include "harness.h"
#include "maps/map_view.h"
#include "maps/overlays.h"

namespace {

void View(zorp::Zorp& z, double range) {
  z.set.ViewLat = 40;
  z.set.ViewLon = 75;
  z.set.ViewRange = range;
  z.view.CosLat = std::cos(40 / 57.296);
  zorp::ViewScales(z);
  z.view.CursorLat = 40;
  z.view.CursorLon = 75;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  const std::string_view keys = in.Until('\0');
  zorp::fuzz::Rig r;
  zorp::Zorp& z = r.z;
  r.Run([&] { zorp::SetupScreenGeometry(z); });
  View(z, 2.0 * (1 << ((choice >> 2) & 7)) / 2);
  switch (choice & 3) {
    case 0:
    case 1:
      r.Put("POS\\FUZZ.POS", in.Rest());
      r.Keys(std::string("Ofuzz\r") + ((choice & 1) ? "O" : "A"));
      r.Run([&] { zorp::OverlaysMenu(z); });
      break;
    case 2:
      r.Put("SYSTEM\\MILEMARK.DAT", in.Rest());
      r.Keys(keys);
      r.Run([&] { zorp::MileMarkerFinder(z); });
      break;
    default:
      r.Put("SYSTEM\\DXcalls.dat", in.Rest());
      r.Run([&] { zorp::CallAreaLabels(z); });
      break;
  }
  r.Run([&] { zorp::DrawOverlays(z); });
  return 0;
}
