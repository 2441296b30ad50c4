// Bytes from the device on the second port: a GPS (also with the satellite page on screen), an
// Ultimeter or a Davis weather station (with or without barometer), a QDF77, DFjr or Doppler Systems
// DF unit. The first byte picks the device and the rain units; the next few split the rest into pieces
// of sizes they choose (fuzz::Pieces). A piece whose first byte is odd is read at once (the virtual
// clock moves on past the refresh period and the device is read as the main loop would read it); the
// others pile up on the port unread, as bytes do while the program is busy, delivered again as many
// times as their second byte says (up to 16), so that tens of kB can wait at once. Whatever arrives,
// no read takes more than the bound at once and the device buffer stays within it.
#include <algorithm>
#include <memory>

#include "harness.h"
#include "sensors/device_port.h"
#include "sensors/nmea_in.h"
#include "shell/main_loop.h"

namespace {

struct Device {
  double gps = 0, wx = 0, df = 0;
  bool satellitePage = false;
};

constexpr Device kDevices[] = {
    {-1, 0, 0, false}, {-1, 0, 0, true},  {0, -1, 0, false}, {0, -4, 0, false},
    {0, -5, 0, false}, {0, 0, -1, false}, {0, 0, 98, false}, {0, 0, 99, false},
};
constexpr double kRainUnits[] = {0, 10, 100, 127};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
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
  if (d.satellitePage) z.ui.ScreenPage = zorp::Page::Satellites;
  zorp::fuzz::Pieces pieces(in);
  r.OpenPort(2);
  z.tnc.Port2 = std::make_unique<zorp::fuzz::BoundedReads>(std::move(z.tnc.Port2));
  std::vector<std::string_view> split = pieces.Split(in.Rest());
  // At least one read, also of nothing at all: a device that stays silent must not upset the reader.
  if (split.empty()) split.emplace_back();
  for (size_t i = 0; i < split.size() && !r.Ended(); ++i) {
    const std::string_view now = split[i];
    r.Deliver(2, now);
    const bool last = i + 1 == split.size();
    if (!last && !now.empty() && (now[0] & 1) == 0) {
      const int times = now.size() > 1 ? 1 + static_cast<uint8_t>(now[1]) % 16 : 1;
      for (int k = 0; k < times; ++k) r.Deliver(2, now);
      continue;
    }
    r.platform().virtualClock().Advance(11);
    r.Run([&] {
      if (d.gps != 0) zorp::GpsFixCycle(z);
      else zorp::ReadSensorReport(z);
      if (z.gps.LastFixStation >= 0) zorp::StorePendingFix(z);
    });
    zorp::fuzz::Check(z.gps.DeviceBuffer.size() <= zorp::fuzz::kLineBufferLimit, "the device buffer stays bounded");
  }
  return 0;
}
