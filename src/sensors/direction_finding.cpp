// The DF units on the device port or the TNC port, and the hourly cancel of a typed bearing.
#include "sensors/direction_finding.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/report.h"
#include "sensors/df_report.h"

namespace zorp {

namespace {

constexpr double Base = 1.57068;  // a bearing of 0 lies along the sine axis
constexpr double BeamHeadingLife = 7200;

// One line up to its carriage return, control characters dropped; "" after timeout seconds.
std::string ReadUnitLine(Zorp& z, SerialPort& port, double timeout) {
  std::string line;
  Clock& clock = z.io.clock();
  const double start = clock.Timer();
  while (line.size() < 200 && !z.io.Ending()) {
    if (port.Waiting() > 0) {
      const std::string c = port.Read(1);
      if (c.empty()) continue;
      if (c[0] == '\r') break;
      if (static_cast<unsigned char>(c[0]) >= 32) line += c;
    } else if (std::abs(clock.Timer() - start) > timeout) {
      break;
    } else {
      z.io.Idle();
    }
  }
  return line;
}

void WaitSeconds(Zorp& z, double seconds) {
  Clock& clock = z.io.clock();
  const double start = clock.Timer();
  while (std::abs(clock.Timer() - start) < seconds && !z.io.Ending()) z.io.Idle();
}

struct Samples {
  double s = 0, c = 0;
  int n = 0;
  void Add(double a) {
    s += std::sin(a);
    c += std::cos(a);
    n += 1;
  }
  // A unit's line: the bearing after its first "%", or the whole line; 361 and above is no sample.
  void AddBearingLine(std::string_view line) {
    const int pct = Instr(line, "%");
    const double bearing = Val(pct > 0 ? Mid(line, pct + 1) : std::string(line));
    if (bearing < 361) Add(Base - bearing / 57.3);
  }
};

}  // namespace

std::string OwnCallLetters(const Zorp& z) {
  const std::string call = Left(z.stn.Line(0), 9);
  int end = Instr(call, "-");
  if (end == 0) end = Instr(call, " ");
  if (end == 0) end = static_cast<int>(call.size()) + 1;
  // The letters taken stand one place before the SSID: "NOCALL-7" gives "CAL". DF-plot objects and
  // fade points already out on the air are named this way.
  const int from = std::max(1, end - 4);
  return PadTo(Mid(call, from, 3), 3);
}

void ReadDfUnit(Zorp& z, std::string& stationLine, double elapsed, int port) {
  SerialPort* p = port == 1 ? z.tnc.Port1.get() : z.tnc.Port2.get();
  if (!p) return;
  while (p->Waiting() >= 254) p->Read(80);
  if (p->Waiting() < 8) WaitSeconds(z, 1);

  Samples sm;
  std::string tag;
  double basis = 0;
  if (z.set.DfDevice >= 98) {
    tag = "/DSInc DF";
    // Lines the device-port reader already buffered come first.
    if (port == 2 && !z.gps.DeviceBuffer.empty()) {
      std::string buffered;
      buffered.swap(z.gps.DeviceBuffer);
      size_t from = 0;
      for (size_t cr = buffered.find('\r'); cr != std::string::npos; cr = buffered.find('\r', from)) {
        std::string line;
        for (size_t k = from; k < cr; ++k)
          if (static_cast<unsigned char>(buffered[k]) >= 32) line += buffered[k];
        from = cr + 1;
        sm.AddBearingLine(line);
      }
    }
    Clock& clock = z.io.clock();
    const double start = clock.Timer();
    while (std::abs(clock.Timer() - start) <= 2 && p->Waiting() >= 6 && !z.io.Ending()) {
      sm.AddBearingLine(ReadUnitLine(z, *p, 2));
    }
    basis = 4.0 * sm.n;
  } else {
    tag = "/QDF77 DF";
    constexpr double step = 0.3927;
    const int waiting = p->Waiting();
    std::string letters;
    if (port == 2) letters.swap(z.gps.DeviceBuffer);
    if (waiting > 0) letters += p->Read(waiting);
    for (const char ch : letters) {
      const int code = static_cast<unsigned char>(ch);
      if (code >= '@' && code <= 'O') sm.Add(Base - (code - 64) * step);
      else if (code >= '`' && code <= 'o') sm.Add(Base - (112 - code) * step);
    }
    basis = sm.n;
  }
  if (sm.n == 0) return;
  const double period = z.set.SensorRefreshPeriod;
  const double hits = std::min(std::floor(period > 0 ? basis / period : basis), 8.0);
  // Identical samples give exactly 8; the rounding of the sums must not take one point off.
  const double quality = std::min(std::floor((sm.s * sm.s + sm.c * sm.c) / (1.0 * sm.n * sm.n) * 8 + 1e-6), 8.0);
  const double angle = sm.c != 0 ? std::atan(sm.s / sm.c) * 57.3 : (sm.s > 0 ? 90 : -90);
  const double bearing = std::floor((sm.c > 0 ? 90 : 270) - angle);
  BuildDfReport(z, bearing, hits, quality, tag, stationLine);
  if (elapsed > z.set.DevicePeriod) z.sched.PosDue = z.io.clock().Timer();
}

void ReadDfDevice(Zorp& z) {
  DfState& d = z.df;
  const double now = z.io.clock().Timer();
  const double elapsed = d.LastUnitRead < 0 ? 0 : std::abs(now - d.LastUnitRead);
  d.LastUnitRead = now;
  std::string line = z.stn.Line(0);
  ReadDfUnit(z, line, elapsed, 2);
  if (line == z.stn.Line(0)) return;
  z.stn.CurStn = 0;
  z.rx.NewLine = line;
  StorePosition(z);
}

void CancelStaleBeamHeading(Zorp& z) {
  DfState& d = z.df;
  if (d.TypedBearingTime == 0) return;
  if (std::abs(z.io.clock().Timer() - d.TypedBearingTime) <= BeamHeadingLife) return;
  d.TypedBearingTime = 0;
  std::string& own = z.stn.Line(0);
  // A unit's reading may have replaced the typed bearing meanwhile; that one stays.
  if (Mid(own, 53, 9) != "/DFreport") return;
  SetMid(own, 45, PadTo("/Beam heading canceled after 2 hours", 36));
}

}  // namespace zorp
