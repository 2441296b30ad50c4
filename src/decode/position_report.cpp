// Plain position reports (and compressed ones, rewritten into the plain layout first) turned into a
// station line.
#include <algorithm>
#include <string_view>

#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/detail/report_steps.h"
#include "decode/objects.h"
#include "decode/positions.h"
#include "sensors/weather_alarm.h"

namespace zorp {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Digits, or blanks where a station hides its precision, with the decimal point in its place.
bool PlainNumber(const std::string& line, int from, int digitsBeforePoint) {
  if (!IsDigit(At(line, from))) return false;
  for (int k = 0; k < digitsBeforePoint + 3; ++k) {
    const char ch = At(line, from + k);
    if (k == digitsBeforePoint) {
      if (ch != '.') return false;
    } else if (!IsDigit(ch) && ch != ' ') {
      return false;
    }
  }
  return true;
}

bool ValidPlainLayout(const std::string& line, int c) {
  const auto upper = [](char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; };
  const char latHem = upper(At(line, c + 16));
  const char lonHem = upper(At(line, c + 26));
  if (!In(latHem, "NS") || !In(lonHem, "EW")) return false;
  if (!In(At(line, c + 8), "/zhZH")) return false;
  return PlainNumber(line, c + 9, 4) && PlainNumber(line, c + 18, 5);
}

}  // namespace

void DecodePosition(Zorp& z, std::string& line, int g, int c, const std::string& call9) {
  if (!IsDigit(At(line, c + 9)) && static_cast<int>(line.size()) > c + 21) DecodeCompressed(z, line, c + 7);
  // A report that fails here still counts as text.
  if (!ValidPlainLayout(line, c)) return;

  // Built in one buffer: the call, a blank, the report type and the rest of the report, in 80 columns.
  const std::string_view rest = MidView(line, c + 2);
  // In the last line's buffer, handed back below: a position allocates no line of its own.
  std::string nl;
  nl.swap(z.rx.NewLine);
  nl.clear();
  nl.reserve(std::max<size_t>(80, 11 + rest.size()));
  nl.append(LeftView(call9, 9));
  PadInPlace(nl, 9);
  nl.append(1, ' ').append(1, At(line, c + 1)).append(rest);
  PadInPlace(nl, 80);
  const int row = z.stn.CurStn;
  if (In(At(nl, 37), "_W")) {
    if (row < 1 || In(At(nl, 45), "tgG")) {
      // The new line already has the station-line columns the alarm reads (position 19-36, wind
      // from 38, temperature and rain beyond 45), with or without a time field in the report.
      int result = 0;
      WeatherAlarmCheck(z, nl, result);
      if (result == 12 && row >= 0) {
        z.loop.AlarmStn = row;
        SetMid(z.stn.Line(row), 10, "A");
      }
    } else {
      // No weather data follows the symbol.
      if (nl.size() > 37) nl.resize(37);
      PadInPlace(nl, 80);
    }
  }
  z.rx.NewLine.swap(nl);  // the line's own buffer, not a copy of it

  if (MidView(z.rx.NewLine, 19, 7) != "0000.00" || !PlaceInVicinity(z, line, g, c)) {
    z.rx.PositionReady = true;
    z.rx.UpdateLabel = "Pos:";
  }
  if (!z.rx.MicEStatus.empty()) {
    z.rep.BeaconText = Left(z.rx.MicEStatus, 63);
  } else {
    z.rep.TextReport = false;
  }
}

}  // namespace zorp
