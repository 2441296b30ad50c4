// A METAR/TAF text file imported over the weather reporting points of the station table. Up to the
// first NUL byte come the reporting points' identifiers, one a line; the file METAR.TXT is the rest.
#include "harness.h"
#include "sensors/wx_metar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const std::vector<std::string> ids = zorp::fuzz::Lines(in.Until('\0'));
  zorp::fuzz::Rig r;
  zorp::Zorp& z = r.z;
  for (const std::string& id : ids) {
    if (z.stn.StnCount >= 20) break;
    // Column 37, the symbol after the position, marks a weather reporting point.
    z.stn.Line(++z.stn.StnCount) = zorp::PadTo(zorp::PadTo(id, 9) + " *221430z4230.00N/07130.00WW", 80);
  }
  r.Put("METAR.TXT", in.Rest());
  r.Keys("\r");
  r.Run([&] { zorp::GetMetar(z); });
  return 0;
}
