// Mic-E decoding: latitude and message code from the destination, the packed bytes of the rest.
#include "decode/mic_e.h"

#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

namespace {

constexpr std::string_view kMessages =
    "Off duty..Enroute...In ServiceReturning.Committed.Special...Priority..EMERGENCY!";
constexpr int kEmergency = 7;

// What one destination character says: a latitude character, a message bit, a custom-code mark.
struct DestDigit {
  char latitude = ' ';
  int bit = 0;
  bool custom = false;
};

DestDigit ReadDestDigit(char d) {
  const unsigned char u = static_cast<unsigned char>(d);
  if (u <= '@') return {d, 1, false};
  if (d >= 'A' && d <= 'J') return {static_cast<char>(d - 17), 0, true};
  if (d == 'K') return {' ', 1, false};
  if (d == 'L') return {' ', 1, true};
  if (d >= 'M' && d <= 'O') return {static_cast<char>(d - 17), 0, true};
  if (d == 'Z') return {' ', 0, false};
  return {static_cast<char>(u - 32), 0, false};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number written without its blank, behind a "0", cut to its last two characters.
std::string TwoDigits(int value) {
  // The common case, two digits, without printing the number first.
  if (value >= 0 && value < 100) return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
  return Right("0" + NumTrim(value), 2);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

// Latitude degrees and minute tens must be digits and in range; the lower digits may be blanked
// for ambiguity.
bool LatitudeReadable(std::string_view lat) {
  if (!IsDigit(lat[0]) || !IsDigit(lat[1])) return false;
  if ((lat[0] - '0') * 10 + (lat[1] - '0') > 90) return false;
  if (lat[2] != ' ' && !(lat[2] >= '0' && lat[2] <= '5')) return false;
  for (size_t k = 3; k < 6; ++k)
    if (lat[k] != ' ' && !IsDigit(lat[k])) return false;
  return true;
}

// The packed longitude, speed and course bytes all lie in 28 .. 127.
bool PackedBytesReadable(std::string_view line, int c) {
  for (int k = 2; k <= 7; ++k) {
    const int code = static_cast<unsigned char>(At(line, c + k));
    if (code < 28 || code > 127) return false;
  }
  return true;
}

}  // namespace

MicEResult DecodeMicE(Zorp& z, std::string_view dest6, std::string& line, int c) {
  MicEResult out;
  const bool micEFlag = z.rx.MicEFlag;
  if (dest6.size() < 6 || c < 1) return out;
  if (static_cast<int>(line.size()) < c + (micEFlag ? 9 : 8)) return out;

  // The destination holds the latitude digits and six bits.
  std::string lat6(6, ' ');
  int bit[7] = {0, 0, 0, 0, 0, 0, 0};
  bool custom = false;
  for (int k = 0; k < 6; ++k) {
    const DestDigit d = ReadDestDigit(dest6[static_cast<size_t>(k)]);
    lat6[static_cast<size_t>(k)] = d.latitude;
    bit[k + 1] = d.bit;
    custom = custom || d.custom;
  }
  if (!LatitudeReadable(lat6) || !PackedBytesReadable(line, c)) return out;
  const std::string latText = lat6.substr(0, 4) + "." + lat6.substr(4, 2) + (bit[4] ? "S" : "N");

  // Longitude: degrees, minutes and hundredths packed one byte each, offset by 28.
  auto packed = [&](int k) { return static_cast<unsigned char>(At(line, c + k)) - 28; };
  std::string lonText = std::string(bit[5] ? "0" : "1") + TwoDigits(packed(2)) + TwoDigits(packed(3)) + "." +
                        TwoDigits(packed(4)) + (bit[6] ? "E" : "W");
  if (lonText.compare(0, 2, "18") == 0) lonText.replace(0, 2, "10");
  else if (lonText.compare(0, 2, "19") == 0) lonText.replace(0, 2, "00");
  if (lonText[3] == '6') lonText[3] = '0';

  // Speed and course share the middle byte: speed units in its tens, course hundreds in its units.
  if (static_cast<unsigned char>(line[static_cast<size_t>(c + 4)]) > 107)
    line[static_cast<size_t>(c + 4)] = static_cast<char>(line[static_cast<size_t>(c + 4)] - 80);
  const std::string speedTens = TwoDigits(packed(5)), dc = TwoDigits(packed(6)), course2 = TwoDigits(packed(7));
  std::string courseSpeed = dc.substr(1, 1) + course2 + "/" + speedTens + dc.substr(0, 1);
  if (courseSpeed[0] > '3') courseSpeed[0] = static_cast<char>(courseSpeed[0] - 4);

  const char symbol = At(line, c + 8);
  const char table = micEFlag ? At(line, c + 9) : '/';

  const int index = 4 * bit[1] + 2 * bit[2] + bit[3];
  const std::string messageText =
      custom ? "Custom" + NumText(index) : std::string(kMessages.substr(static_cast<size_t>(index) * 10, 10));
  // Telemetry channels sit between the symbol and the comment.
  int commentStart = c + (micEFlag ? 10 : 9);
  int channels = 0, channelStart = 0;
  bool rawBytes = false;
  if (At(line, c + 9) == '\x1d') {
    channels = 5, channelStart = c + 10, rawBytes = true, commentStart = c + 15;
  } else if (At(line, c + 10) == '\'') {
    channels = 5, channelStart = c + 11, commentStart = c + 21;
  } else if (At(line, c + 10) == '`') {
    channels = 2, channelStart = c + 11, commentStart = c + 15;
  }
  // A telemetry block cut short by the end of the line reports nothing rather than made-up zeros.
  if (channels > 0 && static_cast<int>(line.size()) < commentStart - 1) channels = 0;

  // A view of the comment: the line is rewritten only at the end, when the status is made.
  const std::string_view comment = MidView(line, commentStart);
  const bool thD7 = !comment.empty() && comment[0] == '>';
  std::string& status = out.MicEStatus;
  status.reserve(8 + comment.size());
  status.append(thD7 ? ">TH-D7:" : ">Mic-E: ").append(comment);
  if (status.size() == 8) status.clear();

  // The channels are read before the line is rewritten.
  if (channels > 0) {
    std::string t = "T#MIC";
    for (int k = 0; k < channels; ++k) {
      int value = 0;
      if (rawBytes) {
        value = static_cast<unsigned char>(At(line, channelStart + k));
      } else {
        const int at = channelStart + 2 * k;
        value = 16 * HexDigit(At(line, at)) + HexDigit(At(line, at + 1));
      }
      t += "," + Fmt0(value, 3);
      if (channels == 2 && k == 0) t += ",---";
    }
    if (channels == 2) t += ",---,---";
    out.MicETelemetry = t;
  }

  // An ordinary time-stamped position report that the position decoder stores like any other.
  // Built in one buffer, the message field (kind, number, text) included.
  std::string rebuilt;
  rebuilt.reserve(static_cast<size_t>(c) + z.stn.ZuluStamp.size() + z.rx.DeviceTag.size() + messageText.size() + 64);
  rebuilt.append(LeftView(line, c)).append(1, thD7 ? '@' : '/').append(z.stn.ZuluStamp).append(latText);
  rebuilt.append(1, table).append(lonText).append(1, symbol).append(courseSpeed);
  rebuilt.append("/").append(z.rx.DeviceTag).append("/M").append(std::to_string(index)).append("/").append(messageText);
  rebuilt.append(24, ' ');
  line.swap(rebuilt);

  if (index == kEmergency) {
    const int row = z.stn.CurStn;
    if (row >= 0 && row <= z.stn.StnCount && row < z.stn.LineRows()) {
      z.loop.AlarmStn = row;
      SetMid(z.stn.Line(row), 10, "A");
    }
  }
  return out;
}

}  // namespace zorp
