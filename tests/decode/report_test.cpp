/*
 * Feeds monitored lines to DecodeReport and checks where the result lands: the pending NewLine
 * with PositionReady, a stored station row, the beacon list, or the update label. Hear finds or
 * adds the sender's row, runs the decoder and, unless store is false, calls StorePosition once
 * PositionReady is set. In a fresh rig the sender is therefore row 1 and an object it reports
 * becomes row 2. Stamp has to run before Hear, because reports without a time of their own take
 * 221930z from it. The ReadPosition tests need no rig and check how position text turns into
 * degrees.
 */
#include "decode/report.h"

#include <gtest/gtest.h>

#include "base/station_table.h"
#include "base/text.h"
#include "decode/mic_e.h"
#include "decode/report_fixture.h"

namespace zorp {
namespace {

using test::Hear;
using test::Rig;
using test::Row;

// An object's line: the sender's tag in columns 75-80.
std::string Tagged(const char* text) {
  // Line80 comes first so that the line has its full width when the six tag characters go into
  // columns 75 to 80. LL-4 is the tail of NOCALL-4, so this helper fits objects sent by that call
  // alone.
  std::string s = Line80(text);
  SetMid(s, 75, "<LL-4>");
  return s;
}

// One input line and the result expected from it; name appears in the failure message to tell the
// cases apart.
struct LineCase {
  const char* name;
  const char* line;
  const char* newLine;  // the 80-column station line the report must produce ("" = none)
  const char* label;
};

// Positions decoded into NewLine (before the store).
TEST(DecodeReport, PositionsBecomeStationLines) {
  // Expected lines share fixed columns: call in 1-9, report type in 11, stamp in 12-18, latitude
  // in 19-26, symbol table in 27, longitude in 28-36, symbol in 37 and comment from 38. Objects
  // and items put their own name in the call columns and "*" in column 11.
  const LineCase cases[] = {
      {"bang without stamp", "N0CALL-9>ZORP,WIDE:!4903.50N/07201.75W-Test 1",
       "N0CALL-9  !221930z4903.50N/07201.75W-Test 1", "Pos:"},
      {"at with own stamp and course/speed", "N0CALL>ZORP:@092345z4903.50N/07201.75W>088/036Moving",
       "N0CALL    @092345z4903.50N/07201.75W>088/036Moving", "Pos:"},
      {"slash with h stamp", "N0CALL>ZORP:/234517h4903.50S\\07201.75E>", "N0CALL    /234517h4903.50S\\07201.75E>",
       "Pos:"},
      {"equals gets a stamp", "N0CALL>ZORP:=4903.50N/07201.75W-", "N0CALL    =221930z4903.50N/07201.75W-", "Pos:"},
      {"ambiguity blanks", "N0CALL>ZORP:!4903.  N/07201.  W-", "N0CALL    !221930z4903.  N/07201.  W-", "Pos:"},
      {"lower-case hemispheres", "N0CALL>ZORP:!4903.50n/07201.75e-", "N0CALL    !221930z4903.50n/07201.75e-", "Pos:"},
      {"after 30 characters of free text", "N0CALL>ZORP:ABCDEFGHIJKLMNOPQRSTUVWXYZ1234!4903.50N/07201.75W-x",
       "N0CALL    !221930z4903.50N/07201.75W-x", "Pos:"},
      {"weather with gust at 45 keeps its data",
       "N0CALL>ZORP:@092345z4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900wRSW",
       "N0CALL    @092345z4903.50N/07201.75W_220/004g005t077r000p000P000h50b09900wRSW", "Pos:"},
      {"weather symbol without data loses its comment", "N0CALL>ZORP:!4903.50N/07201.75W_Comment here",
       "N0CALL    !221930z4903.50N/07201.75W_", "Pos:"},
      {"no position known, no digipeater", "N0CALL>ZORP:!0000.00N/00000.00W-", "N0CALL    !221930z0000.00N/00000.00W-",
       "Pos:"},
      {"object", "NOCALL-4>ZORP:;LEADER   *092345z4903.50N/07201.75W>Comment",
       "LEADER    *092345z4903.50N/07201.75W>Comment", "Pos:"},
      {"eight-character object name", "NOCALL-4>ZORP,WIDE:;LEADER12*092345z4903.50N/07201.75W>",
       "LEADER12  *092345z4903.50N/07201.75W>", "Pos:"},
      {"item", "NOCALL-4>ZORP:)AID#2!4903.50N/07201.75WA", "AID#2     *221930z4903.50N/07201.75WA", "Pos:"},
  };
  for (const auto& tc : cases) {
    Rig r;
    test::Stamp(r);
    // With store false, NewLine is compared just as DecodeReport left it, before StorePosition has
    // run.
    Hear(r, tc.line, false);
    // The object flag picks the expected form: an object's line must carry the sender tag, while a
    // station's own line must be blank there unless its comment reaches that far.
    const bool object = r.z.rep.IsObject;
    EXPECT_EQ(r.z.rx.NewLine, object ? Tagged(tc.newLine) : Line80(tc.newLine)) << tc.name;
    EXPECT_TRUE(r.z.rx.PositionReady) << tc.name;
    EXPECT_EQ(r.z.rx.UpdateLabel, tc.label) << tc.name;
    EXPECT_FALSE(r.z.rep.TextReport) << tc.name;
  }
}

// Malformed and non-position reports: no position, the text goes to the beacon list.
TEST(DecodeReport, RejectedPositionsStayText) {
  // The last line has 40 characters before its "!", and the position is no longer picked up; the
  // table above shows that 30 characters are still accepted.
  const char* lines[] = {
      "N0CALL>ZORP:!4903.50N/07201.75X-bad longitude hemisphere",
      "N0CALL>ZORP:!4903.50X/07201.75W-bad latitude hemisphere",
      "N0CALL>ZORP:@092345x4903.50N/07201.75W-bad time zone",
      "N0CALL>ZORP:!49X3.50N/07201.75W-letter in the latitude",
      "N0CALL>ZORP:!4903.50N/072A1.75W-letter in the longitude",
      "N0CALL>ZORP:!4903,50N/07201.75W-no decimal point",
      "N0CALL>ZORP:!4903.50N/0720",
      "N0CALL>ZORP:@0923",
      "N0CALL>ZORP:ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890ABCD!4903.50N/07201.75W-",
  };
  for (const char* line : lines) {
    Rig r;
    test::Stamp(r);
    Hear(r, line);
    EXPECT_FALSE(r.z.rx.PositionReady) << line;
    // The sender's row exists because Hear added it, so a rejected report must leave its position
    // at zeros.
    EXPECT_EQ(Mid(Row(r, 1), 19, 18), "0000.00N/00000.00W") << line;
    // ASSERT stops the test here if nothing was listed, since the check below reads entry 1.
    ASSERT_EQ(r.z.stn.BeaconCount, 1) << line;
    // The expected text is the information field after the colon, cut at 63 characters. It is
    // taken from the untouched literal, as Hear works on its own copy of the line.
    const std::string info = Mid(line, Instr(7, line, ":") + 1, 63);
    EXPECT_EQ(RTrim(Mid(r.z.stn.BeaconList[1], 18)), info) << line;
  }
}

// The "!" of "Hi!" is the 30th character of the information field, near enough to the front for a
// free-text search to find it. The leading "@" must settle the matter, so that the real position
// and the whole comment survive.
TEST(DecodeReport, PositionTypesAreNotSearchedForFreeText) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ZORP:@092345z4903.50N/07201.75W>Hi!  a.b", false);
  EXPECT_EQ(r.z.rx.NewLine, Line80("N0CALL    @092345z4903.50N/07201.75W>Hi!  a.b"));
}

TEST(DecodeReport, KilledObjects) {
  Rig r;
  test::Stamp(r);
  // A kill for a name not in the table creates nothing.
  const auto h = Hear(r, "NOCALL-4>ZORP:;LEADER   -092345z4903.50N/07201.75W>");
  // Hear presets the label to "Hrd:", so "Kld:" proves that the kill was recognised even though no
  // row was made. The one station counted is the sender.
  EXPECT_EQ(r.z.rx.UpdateLabel, "Kld:");
  EXPECT_EQ(r.z.stn.StnCount, 1);
  EXPECT_EQ(h.row, 1);  // still the sender
  EXPECT_FALSE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.stn.BeaconCount, 0);
  // Live, then killed: the row stays with "-".
  Hear(r, "NOCALL-4>ZORP:;LEADER   *092345z4903.50N/07201.75W>");
  EXPECT_EQ(r.z.stn.StnCount, 2);
  Hear(r, "NOCALL-4>ZORP:;LEADER   -092346z4903.50N/07201.75W>");
  EXPECT_EQ(r.z.stn.StnCount, 2);
  EXPECT_EQ(Left(Row(r, 2), 9), "LEADER   ");
  EXPECT_EQ(At(Row(r, 2), 11), '-');
  // The kill carries 092346z against 092345z in the live report, so this shows that the row was
  // rewritten and not just flagged.
  EXPECT_EQ(Mid(Row(r, 2), 12, 7), "092346z");
  EXPECT_EQ(r.z.stn.BeaconCount, 0);  // objects are never beacon text
}

TEST(DecodeReport, MalformedObjectsAndItemsStayText) {
  const char* lines[] = {
      "NOCALL-4>ZORP:;LEADER12*092345z4903.50X/07201.75W>",  // eight-character form, bad hemisphere
      "NOCALL-4>ZORP:;LEADER",                               // no flag
      "NOCALL-4>ZORP:)AID#2 4903.50N/07201.75WA",            // item without "!"
  };
  for (const char* line : lines) {
    Rig r;
    test::Stamp(r);
    Hear(r, line);
    // One station means the sender alone: the broken object must not leave a row under its name.
    EXPECT_EQ(r.z.stn.StnCount, 1) << line;
    EXPECT_FALSE(r.z.rep.IsObject) << line;
    EXPECT_EQ(r.z.stn.BeaconCount, 1) << line;
  }
  // An item name beyond 9 characters makes no object; its "!" reads as a position after free text.
  Rig r;
  test::Stamp(r);
  Hear(r, "NOCALL-4>ZORP:)TOOLONGNAME!4903.50N/07201.75WA");
  EXPECT_EQ(r.z.stn.StnCount, 1);
  // The position goes to the sender's own row with type "!" and the local stamp. The 11-character
  // name before it is dropped, and no sender tag is added.
  EXPECT_EQ(Row(r, 1), Line80("NOCALL-4  !221930z4903.50N/07201.75WA"));
}

TEST(DecodeReport, ObjectRowCarriesSenderTag) {
  Rig r;
  test::Stamp(r);
  Hear(r, "NOCALL-4>ZORP:;LEADER   *092345z4903.50N/07201.75W>Comment");
  ASSERT_EQ(r.z.stn.StnCount, 2);
  const std::string& obj = Row(r, 2);
  EXPECT_EQ(Left(obj, 9), "LEADER   ");
  EXPECT_EQ(At(obj, 11), '*');
  EXPECT_EQ(Mid(obj, 75, 6), "<LL-4>");
  // Columns 19-25 hold the latitude digits. The object's position must go to its own row and never
  // move the station that reported it.
  EXPECT_EQ(Mid(Row(r, 1), 19, 7), "0000.00");  // the sender's own row is untouched
}

TEST(DecodeReport, HandOffsEndDecoding) {
  // NMEA and positionless weather go to their sensor decoders; nothing is stored as text here.
  // The NMEA parser labels the row with the sentence type, the weather decoder with "WX:".
  const struct {
    const char* line;
    const char* label;
  } cases[] = {{"N0CALL>GPS:$GPRMC,123456,A,4903.50,N,07201.75,W,0.0,0.0,221226,,*00", "RMC:"},
               {"N0CALL>ZORP:_12221930c220s004g005t077r000p000", "WX:"}};
  for (const auto& c : cases) {
    Rig r;
    test::Stamp(r);
    Hear(r, c.line);
    EXPECT_EQ(r.z.stn.BeaconCount, 0) << c.line;
    // An empty beacon list alone would also fit a line that was simply ignored; the changed label
    // shows that the other decoder really ran.
    EXPECT_EQ(r.z.rx.UpdateLabel, c.label) << c.line;
  }
}

TEST(DecodeReport, MicEStatusBecomesBeaconText) {
  Rig r;
  test::Stamp(r);
  // Hear resets the label, PositionReady and NewStnFlag but leaves MicEStatus alone, so a value
  // set here is still there when the report is decoded.
  r.z.rx.MicEStatus = ">Mic-E: on my way";
  Hear(r, "N0CALL>ZORP:/221930z4903.50N/07201.75W>088/036/Mic-E/M0/Off duty..");
  EXPECT_EQ(Mid(Row(r, 1), 19, 18), "4903.50N/07201.75W");
  ASSERT_EQ(r.z.stn.BeaconCount, 1);
  EXPECT_EQ(RTrim(Mid(r.z.stn.BeaconList[1], 18)), ">Mic-E: on my way");
}

TEST(DecodeReport, GridReportWithoutGridIsText) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ZORP:[FN42 no closing bracket");
  EXPECT_FALSE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.stn.BeaconCount, 1);
}

// Expected degrees, with north and west positive. For example, 4903.50N is 49 + 3.50/60 =
// 49.058333, and 07201.75W is 72 + 1.75/60 = 72.029167; S and E turn the sign.
struct ReadCase {
  const char* text;
  double lat, lon;
  bool known;
};

TEST(ReadPosition, NumberForm) {
  const ReadCase cases[] = {
      {"4903.50N/07201.75W", 49.058333, 72.029167, true},
      {"3330.00S\\15115.00E", -33.5, -151.25, true},
      {"0000.00N/00000.00W", 0, 0, false},
      {"4903.50N/00001.75E", 49.058333, -0.029167, true},
      {"4903.50s/00001.75e", -49.058333, -0.029167, true},
      {"49 3.  N/072 1.  W", 49.05, 72.016667, true},  // blanks count as 0
  };
  for (const auto& tc : cases) {
    // Both start at 9 so that an output left unwritten shows up. The all-zero position returns
    // false but must still set both to 0.
    double lat = 9, lon = 9;
    EXPECT_EQ(ReadPosition(tc.text, lat, lon), tc.known) << tc.text;
    EXPECT_NEAR(lat, tc.lat, 1e-5) << tc.text;
    EXPECT_NEAR(lon, tc.lon, 1e-5) << tc.text;
  }
  double lat = 0, lon = 0;
  ReadPosition(Line80("N0CALL    !221930z4903.50N/07201.75W-"), lat, lon);  // a whole station line
  EXPECT_NEAR(lat, 49.058333, 1e-5);
  EXPECT_NEAR(lon, 72.029167, 1e-5);
}

// Plain digit fields are read without Val; every text must still read exactly as Val reads it, the
// odd fields (signs, letters, exponents, second points) included.
TEST(ReadPosition, EveryFieldReadsExactlyAsVal) {
  // Blanks become "0" before Val sees the field, matching the rule that ambiguity blanks count as
  // 0; the copy by value leaves the source text intact.
  auto val = [](std::string s) {
    for (char& c : s)
      if (c == ' ') c = '0';
    return Val(s);
  };
  for (const char* text : {"4903.50N/07201.75W", "38 7.65N/090 1.5 W", "4912E2  N/0721e1. W", "49-3.50N/072+1.75W",
                           "4903.5xN/07201..5W", "49 3. 5N/.7201.7.W", "  ..    /        E", "9999.99S/99999.99E"}) {
    const std::string p = text;
    // Tens of minutes are read apart from the other four characters, so 4903.50N gives 49 + (10*0
    // + 3.50)/60. An odd character in one field thus cannot spoil its neighbour.
    const double lat = val(p.substr(0, 2)) + (10 * val(p.substr(2, 1)) + val(p.substr(3, 4))) / 60;
    const double lon = val(p.substr(9, 3)) + (10 * val(p.substr(12, 1)) + val(p.substr(13, 4))) / 60;
    double la = 0, lo = 0;
    ReadPosition(p, la, lo);
    // This is exact equality without tolerance, so regrouping the arithmetic on either side can
    // break it through rounding. Just capital S and E turn the sign here; a new text with
    // lower-case hemispheres would need them added.
    EXPECT_EQ(la, p[7] == 'S' ? -lat : lat) << text;
    EXPECT_EQ(lo, p[17] == 'E' ? -lon : lon) << text;
  }
}

TEST(DecodeReport, CompressedPositionIsRewrittenFirst) {
  Rig r;
  test::Stamp(r);
  // Only the first three digits of each group carry the position, hence 45.01 minutes.
  Hear(r, "N0CALL>ZORP:!/5L!!<*e7>7P[Comment");
  // After the rewrite the row has the same columns as a plain "!" report: symbol ">" in column 37,
  // then course and speed as 088/036, then the comment.
  EXPECT_EQ(Row(r, 1), Line80("N0CALL    !221930z4930.00N/07245.01W>088/036/Comment"));
  EXPECT_EQ(r.z.rx.UpdateLabel, "Pos:");
}

TEST(DecodeReport, GridSquares) {
  {
    Rig r;
    test::Stamp(r);
    Hear(r, "N0CALL>ZORP:[FN42LA]Grid comment");
    const std::string& row = Row(r, 1);
    EXPECT_EQ(Left(row, 18), "N0CALL    /221930z");
    EXPECT_EQ(Mid(row, 37, 21), "/[FN42LA]Grid comment");
    EXPECT_EQ(Mid(row, 24, 2), "  ");  // sub-square: no hundredths
    double lat = 0, lon = 0;
    ReadPosition(row, lat, lon);
    // In FN42LA, N and 2 give 42 degrees north, and the last A covers the first 2.5 minutes above
    // that. F and 4 give 72 west, and L moves 55 minutes east, leaving 71.00 to 71.08. The limits
    // allow for the missing hundredths.
    EXPECT_GT(lat, 42.0);
    EXPECT_LT(lat, 42.06);
    EXPECT_GT(lon, 70.97);
    EXPECT_LT(lon, 71.08);
    EXPECT_EQ(r.z.rx.UpdateLabel, "GdSq");
    EXPECT_EQ(r.z.stn.BeaconCount, 0);
  }
  {
    // "]" + symbol + "[": the grid in the destination, the symbol from the information field.
    Rig r;
    test::Stamp(r);
    // Hear copies up to six characters after ">" into DestCall, which is how the decoder gets
    // FN42LA.
    Hear(r, "N0CALL>FN42LA:]>[Mobile");
    const std::string& row = Row(r, 1);
    EXPECT_EQ(Mid(row, 37, 7), ">Mobile");
    double lat = 0, lon = 0;
    EXPECT_TRUE(ReadPosition(row, lat, lon));
    EXPECT_NEAR(lat, 42.03, 0.03);
  }
  {
    // Letters where the square digits belong: no position, the text stays.
    Rig r;
    test::Stamp(r);
    Hear(r, "N0CALL>ZORP:[FNXX]bad grid");
    EXPECT_FALSE(r.z.rx.PositionReady);
    EXPECT_EQ(r.z.stn.BeaconCount, 1);
  }
}

TEST(DecodeReport, NoPositionIsPlacedNearTheDigipeater) {
  Rig r;
  test::Stamp(r);
  // The digipeater must be heard and stored first, as row 1, because its position is what the
  // second report is placed by.
  Hear(r, "NOCALL-5>ZORP:!4903.50N/07201.75W#digi");
  Hear(r, "N0CALL>ZORP,NOCALL-5*,WIDE:!0000.00N/00000.00W-");
  const std::string& row = Row(r, 2);
  EXPECT_FALSE(r.z.rx.PositionReady);  // placed in the row, not stored
  EXPECT_EQ(Mid(row, 37, 9), ".vicinity");
  double lat = 0, lon = 0;
  EXPECT_TRUE(ReadPosition(row, lat, lon));
  // Half the spread of 6 minutes either way, and the blanked hundredths.
  EXPECT_NEAR(lat, 49.0583, (3 + 0.99) / 60);
  // The tolerance is 3.99 minutes, or about 0.0665 degrees, around the digipeater's 72 + 1.75/60 =
  // 72.0292.
  EXPECT_NEAR(lon, 72.0292, (3 + 0.99) / 60);
}

TEST(DecodeReport, MicEReportIsStoredLikeAnyOther) {
  Rig r;
  test::Stamp(r);
  std::string line = "N0CALL>SUTSPS:`(_fn\"Oj/]On my way";
  r.z.rx.DeviceTag = "Mic-E";
  r.z.rx.MicEFlag = true;
  // The steps of Hear are done by hand here because DecodeMicE has to run between adding the
  // station and DecodeReport, and its status must be in MicEStatus before the report is decoded.
  // The 14 passed to both decoders is the column of the colon.
  AddStation(r.z, "N0CALL   ");
  const MicEResult m = DecodeMicE(r.z, "SUTSPS", line, 14);
  r.z.rx.MicEStatus = m.MicEStatus;
  std::string call9 = "N0CALL   ";
  DecodeReport(r.z, line, 14, call9);
  ASSERT_TRUE(r.z.rx.PositionReady);
  StorePosition(r.z);
  const std::string& row = Row(r, 1);
  EXPECT_EQ(Mid(row, 11, 8), "/221930z");
  // Counting letters from P as 0, S U T S P S reads 3 5 4 3 0 3, hence 35 degrees 43.03 minutes.
  EXPECT_EQ(Mid(row, 19, 8), "3543.03N");  // from the destination SUTSPS
  EXPECT_EQ(At(row, 36), 'W');
  ASSERT_EQ(r.z.stn.BeaconCount, 1);
  EXPECT_EQ(RTrim(Mid(r.z.stn.BeaconList[1], 18)), m.MicEStatus);
  EXPECT_EQ(Left(m.MicEStatus, 8), ">Mic-E: ");
}

}  // namespace
}  // namespace zorp
