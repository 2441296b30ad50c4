// Bytes from the device on the second port: a GPS (also with the satellite page on screen), an
// Ultimeter or a Davis weather station (with or without barometer), a QDF77, DFjr or Doppler Systems
// DF unit. The first byte picks the device and the rain units, the second the size of the pieces in
// which the bytes arrive; between pieces the virtual clock moves on past the refresh period, so every
// piece is read as the main loop would read it.
#include <algorithm>

#include "core/main_loop.h"
#include "harness.h"
#include "sensors/device_port.h"
#include "sensors/nmea_in.h"

namespace {

struct Device {
  double gps = 0, wx = 0, df = 0;
  bool satellitePage = false;
};

constexpr Device kDevices[] = {
    {-1, 0, 0, false}, {-1, 0, 0, true}, {0, -1, 0, false}, {0, -4, 0, false},
    {0, -5, 0, false}, {0, 0, -1, false}, {0, 0, 98, false}, {0, 0, 99, false},
};
constexpr double kRainUnits[] = {0, 10, 100, 127};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  const size_t piece = 1 + in.Byte();
  const Device& d = kDevices[choice % std::size(kDevices)];
  zorp::fuzz::Rig r;
  zorp::Zorp& z = r.z;
  z.set.GpsDevice = d.gps;
  z.set.WxDevice = d.wx;
  z.set.DfDevice = d.df;
  z.set.RainUnits = kRainUnits[(choice >> 3) % std::size(kRainUnits)];
  z.set.SensorRefreshPeriod = 10;
  z.set.DevicePeriod = 20;
  z.set.GpsSentenceMode = (choice & 0x20) ? -1 : 0;
  if (d.satellitePage) z.ui.ScreenMode = "SATS";
  r.OpenPort(2);
  std::string_view bytes = in.Rest();
  // At least one read, also of nothing at all: a device that stays silent must not upset the reader.
  do {
    const std::string_view now = bytes.substr(0, piece);
    bytes.remove_prefix(now.size());
    r.Deliver(2, now);
    r.platform().virtualClock().Advance(11);
    r.Run([&] {
      if (d.gps != 0) zorp::GpsFixCycle(z);
      else zorp::ReadSensorReport(z);
      if (z.gps.LastFixStation >= 0) zorp::StorePendingFix(z);
    });
  } while (!bytes.empty() && !r.Ended());
  return 0;
}
