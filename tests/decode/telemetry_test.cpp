/*
 * Checks how telemetry reports and their definitions in the traffic list become the telemetry
 * page. NextField splits the comma lists; TlmRig fills the list through Heard and Definition,
 * ShowTelemetry draws from it, and Row reads the screen back. Lines must be in the list before
 * ShowTelemetry is called, since the page shows what it finds at that moment.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/station_table.h"
#include "base/text.h"
#include "decode/telemetry_page.h"
#include "test_rig.h"

namespace zorp {
namespace {

TEST(NextField, Elements) {
  struct Case {
    const char* text;
    int pos;
    const char* field;
    int next;
  };
  // Positions count from 1 and move past the comma, but stay put on the last field. A short number
  // after { is cut off, as in y{12, while seven digits stay part of the text.
  const Case cases[] = {
      {"a,bb,c", 1, "a", 3},    {"a,bb,c", 3, "bb", 6},
      {"a,bb,c", 6, "c", 6},    {"a,,c", 3, "", 4},
      {"", 1, "", 1},           {"x,y{12", 3, "y", 3},
      {"only{3", 1, "only", 1}, {"long text{1234567", 1, "long text{1234567", 1},
      {"a,b", 9, "", 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.text) + " @" + std::to_string(k.pos));
    int pos = k.pos;
    // Starts with junk so that an empty field must really be written.
    std::string field = "junk";
    NextField(k.text, pos, field);
    EXPECT_EQ(field, k.field);
    EXPECT_EQ(pos, k.next);
  }
}

struct TlmRig : test::Rig {
  void Heard(const std::string& call, const std::string& info) { AddTraffic(z, PadTo(call, 9) + " 221430 " + info); }
  void Definition(const std::string& text) {
    // Steps a ring counted from 1: after TrafListRows comes 1 again. The vector counts from 0,
    // hence the - 1 below.
    z.msg.TrafPointer = z.msg.TrafPointer % TrafListRows + 1;
    z.msg.TrafList[static_cast<size_t>(z.msg.TrafPointer - 1)] = "W1ABC>W1ABC:" + text;
  }
  std::string Row(int row) { return RTrim(z.io.screen().RowText(row)); }
};

TEST(TelemetryPage, DefaultsShowRawValues) {
  TlmRig r;
  r.Heard("W1ABC-12", "T#005,120,045,067,000,255,10100000");
  ShowTelemetry(r.z, 1);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Telemetry);
  EXPECT_EQ(r.Row(2), "   ZORP TELEMETRY FOR the ZORP Mic-Encoder");
  EXPECT_EQ(Mid(r.Row(4), 1, 40), "CALL   SER TIME Battery DIGI>1 Temp  Rat");
  EXPECT_EQ(Mid(r.Row(6), 1, 30), "------ --- ---- ------- ------");
  EXPECT_EQ(r.Row(7), "W1ABC- 005 1430  120     45     67    0     255       ...      ... ... .........");
}

TEST(TelemetryPage, DefinitionsFromTrafficAndOwnLines) {
  TlmRig r;
  r.Heard("W1ABC", "T#005,120,045,067,000,255,10100000");
  // The first three numbers belong to the first channel, where the factor .5 turns 120 into 60.
  r.Definition("EQNS.0,.5,0,0,1,0,0,1,0,0,1,0,0,1,0");
  // Names two channels only; the third and later ones keep their default headings.
  r.Definition("PARM.Volts,Temp");
  r.Definition("BITS.01111111,Heard Title{5");
  ShowTelemetry(r.z, 1);
  EXPECT_EQ(Mid(r.Row(7), 16, 8), "  60    ");
  EXPECT_EQ(Mid(r.Row(4), 17, 25), "Volts   Temp   Temp  Temp");
  EXPECT_EQ(r.Row(2), "   ZORP TELEMETRY FOR Heard Title");
  EXPECT_EQ(Mid(r.Row(7), 49, 6), "...   ");  // bit 1 is "1" but the sense is now 0
  // The operator's own definition wins; a longer message number stays in the title.
  r.z.msg.MsgOutCount = 1;
  r.z.msg.MsgOut[1] = "To W1ABC    :BITS.11111111,Own Title{12";
  ShowTelemetry(r.z, 1);
  EXPECT_EQ(r.Row(2), "   ZORP TELEMETRY FOR Own Title{12");
}

TEST(TelemetryPage, WhichLinesAreShown) {
  TlmRig r;
  r.Heard("N1MICT", "T#MIC,010,020,030,040,050,11111111");
  r.Heard("N1BADT", "T#1234,010,020,030,040,050,11111111");
  r.Heard("N1POSN", "!4903.50N/07201.75W-");
  ShowTelemetry(r.z, 1);
  // MIC passes as a sequence, but the four-digit 1234 and the position report get no row.
  EXPECT_EQ(Left(r.Row(7), 15), "N1MICT MIC 1430");
  EXPECT_EQ(r.Row(8), "");
  for (int i = 0; i < 20; ++i) r.Heard("K" + std::to_string(i), "T#" + Fmt0(i, 3) + ",001,002,003,004,005,00000000");
  r.z.ui.ScreenPage = Page::Telemetry;
  ShowTelemetry(r.z, 0);
  EXPECT_EQ(Left(r.Row(7), 10), "K19    019");  // newest first
  // Rows 7 to 22 hold 16 stations, so K19 down to K4 fit and the older ones drop out.
  EXPECT_EQ(Left(r.Row(22), 10), "K4     004");
  EXPECT_EQ(r.Row(23), "");
}

}  // namespace
}  // namespace zorp
