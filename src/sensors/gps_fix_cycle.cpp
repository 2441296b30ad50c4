// The own GPS on the device port. The receiver talks all the time; the fix cycle decides which of its
// sentences make the own position: GGA or GLL once per cycle (completed by the VTG that follows), RMC
// whenever it comes. The cycle never blocks: the main loop goes on receiving while the GPS talks.
#include "base/device_buffer.h"
#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/report.h"
#include "sensors/device_port.h"
#include "sensors/nmea_in.h"
#include "sensors/nmea_sentence.h"
#include "sensors/satellite_view.h"

namespace zorp {

namespace {

void StoreRow(Zorp& z, int row, const std::string& line) {
  if (row < 0 || row > z.stn.StnCount) return;
  z.stn.CurStn = row;
  z.rx.NewLine = line;
  StorePosition(z);
}

void StartFixCycle(Zorp& z, double now) {
  GpsState& g = z.gps;
  ShowSlotColour(z, Slot::Top, "Getting NMEA fix... ", 10);
  g.PositionTaken = false;
  g.FixComplete = false;
  g.FixCycleStart = now;
}

// One sentence from the receiver into the own row.
void OwnSentence(Zorp& z, const std::string& line) {
  GpsState& g = z.gps;
  z.stn.CurStn = 0;
  z.rx.PositionReady = false;
  g.VtgTaken = false;
  g.PriorFixStation = -1;
  z.rx.NewLine = z.stn.Line(0);
  int s = 0;
  ParseNmeaSentence(z, line, s, Left(z.stn.Line(0), 9), z.rx.NewLine);
  const bool ready = z.rx.PositionReady;
  const std::string decoded = z.rx.NewLine;
  if (g.PriorFixStation >= 0) {
    const int row = g.PriorFixStation;
    g.PriorFixStation = -1;
    StoreRow(z, row, g.PriorFixRecord);
  }
  if (g.VtgTaken) {
    const int row = g.LastFixStation;
    g.LastFixStation = -1;
    g.LastFixTime = 0;
    StoreRow(z, row, g.LastFixRecord);
  }
  if (ready) StoreRow(z, 0, decoded);
}

}  // namespace

DueTime FixCycleDue(const Zorp& z) { return DueTime{z.tnc.HspReturn, z.gps.FixCycleStart, z.set.SensorRefreshPeriod}; }

void GpsFixCycle(Zorp& z) {
  if (!z.tnc.Port2 || z.gps.GpsOff) return;
  FillDeviceBuffer(z);
  const double now = z.io.clock().Timer();
  if (IsDue(FixCycleDue(z), now)) StartFixCycle(z, now);
  std::string line;
  while (TakeDeviceLine(z, line)) {
    // Receivers often start a sentence with a stray line feed or another control character.
    if (!line.empty() && static_cast<unsigned char>(line[0]) < 32) line.erase(0, 1);
    if (z.ui.ScreenPage == Page::Satellites) {
      SatelliteLine(z, line);
      continue;
    }
    if (At(line, 1) == '$') OwnSentence(z, line);
  }
}

}  // namespace zorp
