// The SATS page: the GPS's satellites and its last sentences, shown until a key.
// The page is a plain text display: a polar plot of azimuth and elevation on the left, signal labels
// on the right and the last sentence of each kind below. Its geometry is cosmetic.
#include "sensors/satellite_view.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "base/device_buffer.h"
#include "base/page_table.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "sensors/device_port.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

constexpr int kPlotTop = 4;    // text row of the plot's first line
constexpr int kLineArea = 17;  // text row above the sentence lines

int LineAreaRow(Zorp& z, int index) {
  const int rows = z.io.screen().Rows();
  return std::min(kLineArea + index, rows - 1);
}

void DrawFrame(Zorp& z) {
  OpenPage(z, Page::Satellites);
  Framebuffer& fb = z.io.screen();
  fb.TextAt(2, 15, "AZ-EL DISPLAY", 15);
  fb.TextAt(2, 60, "SIGNAL", 15);
  const char* scale[] = {"50", "40", "30", "20", "10", " 0"};
  for (int i = 0; i < 6; ++i) fb.TextAt(kPlotTop + 1 + i * 2, 42, scale[i], 7);
  fb.TextAt(fb.Rows(), 20, "ZORP is suspended.  Any KEY to exit.", 14);
}

// One satellite of a GSV group at its polar place; the signal label in the SIGNAL area.
void PlotSatellite(Zorp& z, int prn, double el, double az, double snr) {
  Framebuffer& fb = z.io.screen();
  const bool signal = snr > 0;
  if (prn > 0 && prn < 35 && signal) fb.TextAt(3, std::min(prn + 45, 79), Right("0" + NumTrim(prn), 2), 10);
  if (el < 0 || el > 90) return;
  const double x = std::sin(1.57 - az / 57.3) * -(90 - el) * 0.729167 + 100;
  const double y = (90 - el) * std::cos(1.57 - az / 57.3) + 160;
  const int col = static_cast<int>(y / 8) + 2;
  const int row = static_cast<int>(x / 14) + kPlotTop - 2;
  if (col < 1 || col > 40 || row <= 3 || row >= kLineArea) return;
  fb.TextAt(row, col, Right("0" + NumTrim(prn), 2), signal ? 12 : 14);
}

// After the three count fields come groups of PRN, elevation, azimuth and SNR; the last group may
// lack its SNR (no signal).
void ShowGsv(Zorp& z, std::string_view line) {
  std::string body(line.substr(0, line.find('*')));
  std::vector<std::string> fields;
  size_t from = 0;
  for (size_t comma; (comma = body.find(',', from)) != std::string::npos; from = comma + 1)
    fields.push_back(body.substr(from, comma - from));
  fields.push_back(body.substr(from));
  for (size_t i = 4; i < fields.size(); i += 4) {
    auto field = [&](size_t k) { return i + k < fields.size() ? Val(fields[i + k]) : 0.0; };
    // Satellite numbers have at most three digits; anything else is a garbled group.
    if (const std::optional<int> prn = IntWithin(field(0), 1, 999))
      PlotSatellite(z, *prn, field(1), field(2), field(3));
  }
}

}  // namespace

void SatelliteLine(Zorp& z, std::string_view text) {
  std::string line(text);
  if (!line.empty() && line[0] == '\n') line.erase(0, 1);
  if (At(line, 1) != '$') return;
  static constexpr std::string_view kTypes = "000,GSA,RME,VTG,RMC,GGA,GSV";
  const std::string type = Mid(line, 4, 3);
  const int at = type.size() == 3 ? Instr(kTypes, type) : 0;
  const int index = at > 0 ? (at - 1) / 4 : 0;
  if (index == 0) return;
  Framebuffer& fb = z.io.screen();
  if (index == 6) {
    ShowGsv(z, line);
    const int row = LineAreaRow(z, 6 + z.gps.SatRow);
    z.gps.SatRow = 1 - z.gps.SatRow;
    fb.TextAt(row, 1, PadTo(Left(line, 80), 80), 7);
    return;
  }
  fb.TextAt(LineAreaRow(z, index), 1, PadTo(Left(line, 80), 80), 7);
}

void SatelliteView(Zorp& z) {
  const Page previous = z.ui.ScreenPage;
  z.gps.SatRow = 0;
  DrawFrame(z);
  const bool shared = z.set.HSPmode != 0;
  if (shared) HspSwitch(z, true);
  std::string line;
  for (;;) {
    z.io.Idle();
    if (z.io.Ending()) break;
    if (!z.io.keys().InKey().empty()) break;
    if (shared) {
      if (z.tnc.Port1 && z.tnc.Port1->Waiting() > 0) z.gps.DeviceBuffer += z.tnc.Port1->Read(z.tnc.Port1->Waiting());
    } else {
      FillDeviceBuffer(z);
    }
    while (TakeDeviceLine(z, line)) SatelliteLine(z, line);
  }
  if (shared) HspSwitch(z, false);
  z.ui.ScreenPage = previous;
  z.ui.QueuedKey = PageKeyOf(previous);
}

}  // namespace zorp
