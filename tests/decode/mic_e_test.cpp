#include "decode/mic_e.h"

#include <gtest/gtest.h>

#include <string>

#include "base/station_table.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp {
namespace {

const std::string kZulu = "221930z";

// A rig with the sender in row 1 as the current row, as the line reception leaves it.
struct MicERig {
  MicERig(const std::string& tag, bool micEFlag) {
    AddStation(rig.z, "N0CALL   ");
    rig.z.stn.ZuluStamp = kZulu;
    rig.z.rx.DeviceTag = tag;
    rig.z.rx.MicEFlag = micEFlag;
  }
  test::Rig rig;
};

std::string LineOf(const std::string& dest, const std::string& info) { return "N0CALL>" + dest + ",WIDE1-1:" + info; }
int ColonOf(const std::string& line) { return static_cast<int>(line.find(':')) + 1; }

struct Row {
  const char* name;
  const char* dest;
  const char* tag;
  bool micEFlag;
  std::string info;
  std::string want;  // the rewritten information field after the report type and time
  char type;
  const char* status;
  const char* telemetry;
};

// The information field used by most rows: longitude "d" "I" "N" = 72, 45, 50; speed "o" = 111,
// lowered by 80 to 31 -> speed tens 03; "X" = 60 -> speed units 6, course hundreds 0; "t" = 88 -> course
// tens and units 88; symbol ">"; table "/".
const std::string kInfo = "`dINoXt>/";

TEST(DecodeMicE, RewritesToATimeStampedPositionReport) {
  const Row rows[] = {
      // S 3 2 U 6 T: latitude 3 3 2 5 6 4; bits 0 1 1 0 1 0 -> message 3, north, hundreds "0", west.
      {"standard", "S32U6T", "Mic-E", true, kInfo + "Hello", "3325.64N/07245.50W>088/036/Mic-E/M3/Returning.", '/',
       ">Mic-E: Hello", ""},
      // Only "P" .. "Y": all bits 0 -> north, hundreds "1", west, "Off duty..". Longitude "(" "]" "#" =
      // 12, 65, 07 -> "11265.07" with the minutes' tens 6 read as 0; speed "l" = 108 -> 28 -> tens 00;
      // "#" = 7 -> speed units 0, course hundreds 7 lowered to 3; "+" = 15. Old-E has its table at c + 9.
      {"P to Y", "TUPQRS", "Old-E", true, "'(]#l#+k\\", "4501.23N\\11205.07Wk315/000/Old-E/M0/Off duty..", '/', "", ""},
      // Digits only: all bits 1 -> south, hundreds "0", east, EMERGENCY. Mic-b has no table character
      // (always "/"); CHR(29) after the symbol starts 5 raw-byte channels. Longitude "&" "0" ":" = 10, 20,
      // 30; "n" = 110 -> 30 -> 02; "P" = 52; "b" = 70.
      {"emergency with raw telemetry", "123456", "Mic-b", false,
       "\x1d&0:nPb[\x1d"
       "AB!~\xe9Help",
       "1234.56S/01020.30E[270/025/Mic-b/M7/EMERGENCY!", '/', ">Mic-E: Help", "T#MIC,065,066,033,126,233"},
      // "A" is a custom "0" with bit 0: message 3 in custom form.
      {"custom code", "A12PQR", "Mic-E", true, kInfo, "0120.12N/17245.50W>088/036/Mic-E/M3/Custom 3", '/', "", ""},
      // "K" and "Z" blank the latitude's lowest digits; "K" has bit 1 and no custom mark, "Z" bit 0.
      {"ambiguity K Z", "S32UKZ", "Mic-E", true, kInfo, "3325.  N/07245.50W>088/036/Mic-E/M3/Returning.", '/', "", ""},
      // "L" blanks too, with bit 1 and a custom mark: hundreds "0", east.
      {"ambiguity L", "S32ULL", "Mic-E", true, kInfo, "3325.  N/07245.50E>088/036/Mic-E/M3/Custom 3", '/', "", ""},
      // A comment of just ">" is a TH-D7 report with no status text.
      {"TH-D7 empty", "S32U6T", "TH-D7", true, kInfo + ">", "3325.64N/07245.50W>088/036/TH-D7/M3/Returning.", '@', "",
       ""},
      {"TH-D7 text", "S32U6T", "TH-D7", true, kInfo + ">Hi there", "3325.64N/07245.50W>088/036/TH-D7/M3/Returning.",
       '@', ">TH-D7:>Hi there", ""},
      // "'" after the table: 5 hexadecimal channels, comment after them.
      {"hex 5", "S32U6T", "Mic-E", true, kInfo + "'0A1B2C3DFFrest", "3325.64N/07245.50W>088/036/Mic-E/M3/Returning.",
       '/', ">Mic-E: rest", "T#MIC,010,027,044,061,255"},
      // "`": 2 channels; "z" is not a hexadecimal digit and counts 0.
      {"hex 2", "S32U6T", "Mic-E", true, kInfo + "`0Az9x", "3325.64N/07245.50W>088/036/Mic-E/M3/Returning.", '/',
       ">Mic-E: x", "T#MIC,010,---,009,---,---"},
      // Channels cut off by the end of the line report nothing.
      {"hex cut short", "S32U6T", "Mic-E", true, kInfo + "'0A1B", "3325.64N/07245.50W>088/036/Mic-E/M3/Returning.", '/',
       "", ""},
      // A relayed-packet brace in the comment is just text.
      {"brace comment", "S32U6T", "Mic-E", true, kInfo + "}W1AW>ZORP:hi",
       "3325.64N/07245.50W>088/036/Mic-E/M3/Returning.", '/', ">Mic-E: }W1AW>ZORP:hi", ""},
  };
  for (const Row& r : rows) {
    MicERig m(r.tag, r.micEFlag);
    std::string line = LineOf(r.dest, r.info);
    const int c = ColonOf(line);
    const MicEResult got = DecodeMicE(m.rig.z, r.dest, line, c);
    EXPECT_EQ(line, Left(LineOf(r.dest, ""), c) + r.type + kZulu + r.want + Spaces(24)) << r.name;
    EXPECT_EQ(got.MicEStatus, r.status) << r.name;
    EXPECT_EQ(got.MicETelemetry, r.telemetry) << r.name;
  }
}

TEST(DecodeMicE, OnlyTheEmergencyCodeMarksTheRow) {
  MicERig emergency("Mic-E", true), other("Mic-E", true);
  std::string line = LineOf("123456", kInfo);
  DecodeMicE(emergency.rig.z, "123456", line, ColonOf(line));
  EXPECT_EQ(emergency.rig.z.loop.AlarmStn, 1);
  EXPECT_EQ(At(emergency.rig.z.stn.Line(1), 10), 'A');

  line = LineOf("S32U6T", kInfo);
  DecodeMicE(other.rig.z, "S32U6T", line, ColonOf(line));
  EXPECT_EQ(other.rig.z.loop.AlarmStn, -1);
  EXPECT_EQ(At(other.rig.z.stn.Line(1), 10), ' ');
}

// Longitude and speed/course fields of the rewritten line for variations of the information field.
TEST(DecodeMicE, LongitudeSpeedAndCourseCorrections) {
  struct Fix {
    const char* name;
    const char* dest;
    const char* packed;  // c + 2 .. c + 7
    const char* lon;
    const char* courseSpeed;
  };
  const Fix rows[] = {
      // "P" in the 5th place: hundreds "1". "q" = 85 -> "185" reads 105; "y" = 93 -> "193" reads 003.
      {"18 -> 10", "S32UPT", "qINoXt", "10545.50W", "088/036"},
      {"19 -> 00", "S32UPT", "yINoXt", "00345.50W", "088/036"},
      {"no correction", "S32UPT", "(INoXt", "11245.50W", "088/036"},
      // "a" = 69 minutes: the tens 6 reads 0.
      {"minutes 6x", "S32U6T", "daNoXt", "07209.50W", "088/036"},
      // Speed character 107 stays (tens 79), 108 is lowered to 28 (tens 00).
      {"speed 107", "S32U6T", "dINkXt", "07245.50W", "088/796"},
      {"speed 108", "S32U6T", "dINlXt", "07245.50W", "088/006"},
      // "\" = 64: course hundreds 4 lowered to 0; "[" = 63 keeps 3.
      {"course 4xx", "S32U6T", "dINo\\t", "07245.50W", "088/036"},
      {"course 3xx", "S32U6T", "dINo[t", "07245.50W", "388/036"},
  };
  for (const Fix& f : rows) {
    MicERig m("Mic-E", true);
    std::string line = LineOf(f.dest, std::string("`") + f.packed + ">/");
    const int c = ColonOf(line);
    DecodeMicE(m.rig.z, f.dest, line, c);
    // After the colon: type, 7-character time, 8-character latitude, table, then the longitude.
    EXPECT_EQ(Mid(line, c + 18, 9), f.lon) << f.name;
    EXPECT_EQ(Mid(line, c + 28, 7), f.courseSpeed) << f.name;
  }
}

TEST(DecodeMicE, MalformedReportsAreRejectedWithoutEffect) {
  struct Bad {
    const char* name;
    std::string dest;
    bool micEFlag;
    std::string info;
  };
  const Bad rows[] = {
      {"no table character", "123456", true, "`dINoXt>"},
      {"information field too short", "123456", false,
       "\x1d"
       "dINoXt"},
      {"empty information field", "123456", false, ""},
      {"punctuation in destination", "12-456", false, kInfo},
      {"M N O in destination", "MNO456", false, kInfo},
      {"lower case destination", "s32u6t", true, kInfo},
      {"destination too short", "12345", true, kInfo},
      {"blank degrees", "K23456", true, kInfo},
      {"latitude above 90", "953456", true, kInfo},
      {"minutes above 59", "126456", true, kInfo},
      {"control character in longitude", "123456", true, "`\x01INoXt>/"},
      {"byte above 127 in course", "123456", true, "`dINoX\x80>/"},
  };
  for (const Bad& b : rows) {
    MicERig m("Mic-E", b.micEFlag);
    const std::string before = LineOf(PadTo(b.dest, 6), b.info);
    std::string line = before;
    // Only the given destination characters exist: a short one must not be read past its end.
    const std::string dest(b.dest);
    const MicEResult got = DecodeMicE(m.rig.z, dest, line, ColonOf(line));
    EXPECT_EQ(line, before) << b.name;
    EXPECT_EQ(got.MicEStatus, "") << b.name;
    EXPECT_EQ(got.MicETelemetry, "") << b.name;
    EXPECT_EQ(m.rig.z.loop.AlarmStn, -1) << b.name;
    EXPECT_EQ(At(m.rig.z.stn.Line(1), 10), ' ') << b.name;
  }
  // A colon position past the line's end.
  MicERig m("Mic-E", true);
  std::string line = "N0CALL>123456";
  EXPECT_EQ(DecodeMicE(m.rig.z, "123456", line, 40).MicEStatus, "");
  EXPECT_EQ(line, "N0CALL>123456");
}

// Random bytes of random lengths, run under the sanitizers, must never read past a line or throw.
TEST(DecodeMicE, GarbageIsSurvived) {
  MicERig m("Mic-E", true);
  Clock& rnd = m.rig.platform.clock();
  for (int k = 0; k < 3000; ++k) {
    std::string info;
    const int n = static_cast<int>(rnd.Rnd() * 30);
    for (int i = 0; i < n; ++i) info += static_cast<char>(static_cast<int>(rnd.Rnd() * 256));
    std::string dest;
    for (int i = 0; i < 6; ++i) dest += static_cast<char>(32 + static_cast<int>(rnd.Rnd() * 64));
    m.rig.z.rx.MicEFlag = rnd.Rnd() < 0.5;
    std::string line = LineOf(dest, info);
    const std::string before = line;
    const MicEResult got = DecodeMicE(m.rig.z, dest, line, ColonOf(line));
    // Either rejected untouched, or a full report of the fixed layout.
    if (line != before) EXPECT_GE(line.size(), static_cast<size_t>(ColonOf(before) + 34 + 24));
    else EXPECT_EQ(got.MicEStatus, "");
  }
}

}  // namespace
}  // namespace zorp
