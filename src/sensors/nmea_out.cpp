// NMEA out to the device port: station positions as GGA sentences with their checksums, and waypoints.
#include "sensors/nmea_out.h"

#include <cmath>
#include <cstdio>

#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// HHMMSS in UTC, as every NMEA time is. TimeZone is the PC clock's offset from UTC (-5 for EST), so
// it is taken off the local hour, the same way the Zulu stamps are made.
std::string GgaTime(Zorp& z) {
  const LocalTime t = z.io.clock().Now();
  const int offset = z.set.ClockIsUtc != 0 ? 0 : ClampToInt(z.set.TimeZone, -24, 24);
  int hour = (t.hour - offset) % 24;
  if (hour < 0) hour += 24;
  int sec = static_cast<int>(std::floor(t.second));
  if (sec < 0) sec = 0;
  if (sec > 59) sec = 59;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", hour, t.minute, sec);
  return buf;
}

// Printable characters only: a station line carries what others sent, and a plotter must not be
// handed a "*" or "$" that would end or start a sentence in the middle of a field.
std::string FieldText(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127 && c != '*' && c != '$' && c != ',') out += c;
  }
  return out;
}

void WriteDevice(Zorp& z, std::string_view text) {
  if (z.tnc.Port2) z.tnc.Port2->Write(text);
}

}  // namespace

std::string NmeaChecksum(std::string_view body) {
  unsigned sum = 0;
  for (char c : body) sum ^= static_cast<unsigned char>(c);
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", sum & 0xFF);
  return buf;
}

void WriteNmeaSentence(Zorp& z, std::string_view body) {
  WriteDevice(z, "$" + std::string(body) + "*" + NmeaChecksum(body) + "\r\n");
}

void SendOwnNmea(Zorp& z, int row) {
  if (z.set.OutGgaDevice == 0 || row < 0 || row > z.stn.StnCount) return;
  const std::string line = PadTo(z.stn.Line(row), 80);
  std::string altitude;
  if (const int a = Instr(line, "/A="); a > 44) altitude = FieldText(Mid(line, a + 3, 6));
  WriteNmeaSentence(z, "GPGGA," + GgaTime(z) + "," + FieldText(Mid(line, 19, 7)) + "," + FieldText(Mid(line, 26, 1)) +
                           "," + FieldText(Mid(line, 28, 8)) + "," + FieldText(Mid(line, 36, 1)) + ",4,,," + altitude +
                           ",F,,,,");
  WriteNmeaSentence(z, "GPGSA,A,3,02,07,15,19,,,,,,,,,2.9,1.9,1.9");
  WriteNmeaSentence(z, "GPGSV,1,1,04,02,38,303,44,07,20,245,42,15,53,115,42,19,48,179,43");
  if (At(line, 41) == '/' && At(line, 45) == '/') {
    TncPause(z, 0.2);
    WriteNmeaSentence(z, "GPVTG," + FieldText(Mid(line, 38, 3)) + ",T,,M," + FieldText(Mid(line, 42, 3)) + ",N,,K");
  }
}

void SendWaypoints(Zorp& z) {
  if (z.tnc.Port2 && (z.set.GpsDevice != 0 || z.set.OutGgaDevice != 0)) {
    for (int row = 1; row <= z.stn.StnCount; ++row) {
      const std::string line = PadTo(z.stn.Line(row), 80);
      const char kind = At(line, 11);
      if (kind == '-' || kind == '_') continue;  // killed objects
      const std::string name = FieldText(Trim(Right(RTrim(Left(line, 9)), 6)));
      WriteDevice(z, "$GPWPL," + FieldText(Mid(line, 19, 7)) + "," + FieldText(Mid(line, 26, 1)) + "," +
                         FieldText(Mid(line, 28, 8)) + "," + FieldText(Mid(line, 36, 1)) + "," + name + "\r\n");
    }
  }
  ShowNoticeLine(z, "On Garmin 45, waypoints not shown until after Pwr Off-On cycle, I think?");
  std::string key;
  WaitKey(z, key);
}

}  // namespace zorp
