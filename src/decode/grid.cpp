// Grid-square positions: a locator of 4 or 6 characters read into the station line's position text.
#include <cmath>

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/positions.h"

namespace zorp {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSubsquareLetter(char c) { return c >= 'A' && c <= 'X'; }
float Code(char c) { return static_cast<float>(static_cast<unsigned char>(c)); }

}  // namespace

GridFix ParseGrid(std::string_view window, double r1, double r2) {
  std::string w = "[JJ55LL]";
  for (size_t k = 0; k < w.size() && k < window.size(); ++k)
    w[k] = window[k] >= 'a' && window[k] <= 'z' ? static_cast<char>(window[k] - 32) : window[k];
  GridFix fix;
  // A window that does not even reach the square digits holds no grid: the template must never
  // supply the field or the square.
  if (window.size() < 5) return fix;

  // Field: the western and southern edges, west positive.
  float lon = 1480.0f - 20.0f * Code(w[1]);
  float lat = 10.0f * Code(w[2]) - 740.0f;
  bool valid = IsDigit(w[3]) && IsDigit(w[4]);
  if (valid) {
    lon -= 2.0f * static_cast<float>(w[3] - '0');
    lat += static_cast<float>(w[4] - '0');
  }
  const float f1 = static_cast<float>(r1), f2 = static_cast<float>(r2);
  // Four characters end in "]" in the information field and in "," or ":" in the destination field;
  // anything but a sub-square letter after the square ends the grid.
  if (!IsSubsquareLetter(w[5])) {
    lon = lon - 0.5f - 3.0f * f1;
    lat = lat + 70.0f * f2 / 96.0f;
    fix.style = 4;
  } else {
    valid = valid && IsSubsquareLetter(w[6]);
    lon -= (5.0f * Code(w[5]) - 325.0f) / 60.0f + 0.02f;
    lat += (Code(w[6]) - 65.0f) * 2.5f / 60.0f + 0.01f;
    lon -= 90.0f * f1 / 1200.0f;
    lat += 90.0f * f2 / 2400.0f;
    fix.style = 6;
  }
  fix.valid = valid && std::fabs(lat) < 90.0f && std::fabs(lon) < 180.0f;
  fix.latitude = lat;
  fix.longitude = lon;
  return fix;
}

std::string GridPositionText(const GridFix& fix) {
  if (!fix.valid) return {};
  std::string text = FormatPosition(fix.latitude, fix.longitude, '/');
  if (fix.style == 6) {
    SetMid(text, 6, "  ");
    SetMid(text, 16, "  ");
  } else {
    SetMid(text, 4, " .  ");
    SetMid(text, 14, " .  ");
  }
  return text;
}

std::string DecodeGrid(Zorp& z, std::string_view line, int start) {
  const std::string window = Mid(line, start + 1, 8);
  const double r1 = z.io.clock().Rnd();
  const double r2 = z.io.clock().Rnd();
  z.rx.ActivityLabel = "Inside parseGdSq";
  const GridFix fix = ParseGrid(window, r1, r2);
  const std::string text = GridPositionText(fix);
  if (!text.empty() && z.ui.CwEnabled) SendMorse(z, Mid(line, start + 2, 4));
  z.rx.ActivityLabel = "GS done";
  return text;
}

}  // namespace zorp
