// The remote net-minimize command: a net control station asks every station to stop transmitting
// for a while. Two check numbers whose product is the shared key, the hour and the day of the month
// guard it against stray and replayed packets.
#include <cmath>
#include <string>

#include "base/state/zorp.h"
#include "base/text.h"
#include "decode/objects.h"

namespace zorp {

namespace {

bool ThreeDigits(std::string_view s) {
  if (s.size() != 3) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

std::string DayOfMonth(Zorp& z) { return Mid(z.io.clock().DateText(), 4, 2); }
std::string HourOfDay(Zorp& z) { return Left(z.io.clock().TimeText(), 2); }

}  // namespace

void ApplyNetMinimize(Zorp& z, std::string_view line, int c) {
  if (c < 1 || Mid(line, c + 1, 6) != "ZORPM>") return;
  if (Mid(line, c + 19, 2) != HourOfDay(z)) return;
  Framebuffer& fb = z.io.screen();
  fb.TextAt(12, 20, Mid(line, c + 1), fb.Foreground());
  const std::string a = Mid(line, c + 12, 3), b = Mid(line, c + 25, 3);
  if (!ThreeDigits(a) || !ThreeDigits(b) || z.set.NetMinimizeKey == 0) return;
  if (Val(a) * Val(b) != z.set.NetMinimizeKey) return;
  if (Mid(line, c + 32, 2) != DayOfMonth(z)) return;
  z.loop.TransmitEnabled = false;
  z.loop.MinimizeTime = z.io.clock().Timer();  // housekeeping lifts it again
}

std::string NetMinimizeText(Zorp& z) {
  const double key = z.set.NetMinimizeKey;
  if (key <= 0 || key != std::floor(key)) return {};
  const long long k = static_cast<long long>(key);
  for (long long a = 100; a <= 999; ++a) {
    if (k % a != 0 || k / a < 100 || k / a > 999) continue;
    std::string text = "ZORPM> QRT 000 at 00h k=000 day00";
    SetMid(text, 12, Fmt0(static_cast<double>(a), 3));
    SetMid(text, 19, HourOfDay(z));
    SetMid(text, 25, Fmt0(static_cast<double>(k / a), 3));
    SetMid(text, 32, DayOfMonth(z));
    return text;
  }
  return {};
}

}  // namespace zorp
