// The tables read from SYSTEM: the symbol names (Symbols.145), offered when the operator picks a
// symbol by its first letter; the CAP chart grid (CAPGRID.dat), drawn over the map view; and the
// overlay character shapes (CHARS.SYS), read with the defaults. The first byte picks the letter
// typed, the map's range and the label mode; Symbols.145 runs to the first NUL byte, CAPGRID.dat to
// the next, CHARS.SYS is the rest.
#include "base/file_names.h"
#include "harness.h"
#include "maps/map_drawing.h"
#include "maps/map_view.h"
#include "maps/plot.h"
#include "maps/symbols.h"
#include "storage/configuration.h"

namespace {

constexpr double kRanges[] = {1, 2, 16, 64, 128, 512, 0.5, 8};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  zorp::fuzz::Rig r;
  zorp::Zorp& z = r.z;
  r.Put("SYSTEM\\Symbols.145", in.Until('\0'));
  r.Put("SYSTEM\\CAPGRID.dat", in.Until('\0'));
  r.Put("SYSTEM\\CHARS.SYS", in.Rest());
  r.Run([&] { zorp::LoadDefaults(z); });
  r.Keys(std::string(1, static_cast<char>('A' + choice % 26)) + "1\r");
  std::string symbol, name;
  r.Run([&] { zorp::ChooseSymbol(z, symbol, name); });
  zorp::fuzz::Check(z.maps.SymbolNames.size() <= 146, "the symbol table keeps its 145 names at most");

  z.set.MapAutoMode = (choice & 0x80) ? 1 : 0;
  z.set.ViewRange = kRanges[(choice >> 4) & 7];
  z.ui.ScreenPage = zorp::Page::Map;
  z.view.CursorLat = 42.5;
  z.view.CursorLon = 71.5;
  r.Run([&] { zorp::SetupScreenGeometry(z); });
  r.Run([&] { zorp::CapGridDraw(z, 8 * z.set.ViewRange); });
  zorp::fuzz::Check(z.maps.CapGrid.size() <= 37, "the CAP grid keeps its 37 records at most");
  return 0;
}
