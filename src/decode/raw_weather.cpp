// Raw weather-station records that other stations transmit, stored as their weather station line.
#include <string>

#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/detail/report_steps.h"
#include "decode/objects.h"
#include "sensors/weather_station.h"

namespace zorp {

namespace {

// The record and its length class, or kind 0 when the information field is none of the raw forms.
// The "#" and "!!" records are read from the header colon on and the "$ULT" records from the "L",
// so that the parser's field positions fall on the data in every form.
int RawRecord(const std::string& line, int c, std::string& record) {
  char type = At(line, c + 1);
  if (type == '*') type = '#';
  int n = static_cast<int>(line.size()) - c;
  if (n == 46 || n == 50) n = 42;
  else if (n == 53 || n == 57) n = 49;
  if (n == 14 && type == '#') {
    record = Mid(line, c);
    return 14;
  }
  if (n == 42 && Mid(line, c + 1, 2) == "!!") {
    record = Mid(line, c);
    return 42;
  }
  if (n == 49 && Mid(line, c + 1, 4) == "$ULT") {
    record = Mid(line, c + 3);
    return 49;
  }
  return 0;
}

}  // namespace

void DecodeRawWeather(Zorp& z, std::string& line, int start) {
  std::string record;
  const int kind = start >= 1 ? RawRecord(line, start, record) : 0;
  if (kind == 0) return;
  z.rx.UpdateLabel = "WX:";
  std::string weather;
  ParseWeather(z, record, false, kind, weather);

  StationTable& t = z.stn;
  if (t.CurStn < 0) {
    const int g = SourceCallEnd(line);
    if (g < 1) return;
    std::string call = Left(line, g);
    if (Instr(line, "*") == g) call = Left(line, g - 1);
    call = PadTo(call, 9);
    FindStation(z, call);
    if (t.CurStn < 0) AddStation(z, call);
  }
  std::string& row = t.Line(t.CurStn);
  SetMid(row, 37, "_");
  std::string nl = row;
  SetMid(nl, 10, "%");
  SetMid(nl, 11, "@");
  SetMid(nl, 12, t.ZuluStamp);
  SetMid(nl, 37, PadTo(weather.empty() ? "_" : weather, 44));
  z.rx.NewLine = nl;
  z.rx.PositionReady = true;
}

}  // namespace zorp
