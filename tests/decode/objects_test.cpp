/*
 * Received status, beacon, identification, position and weather lines are driven into a fresh Rig,
 * and the resulting rows, counters and labels are compared with exact text. Most tests enter
 * through Hear, which takes a whole packet line; the others call a decoder directly with the line
 * and its colon column, and so must first give CurStn a row. Decoders report back through shared
 * state in r.z: rx holds the label and pending position line, stn the station, beacon and traffic
 * rows, loop the transmit switch. Columns and list indexes count from 1.
 */
#include "decode/objects.h"

#include <gtest/gtest.h>

#include "base/station_table.h"
#include "base/text.h"
#include "decode/report.h"
#include "decode/report_fixture.h"

namespace zorp {
namespace {

using test::Hear;
using test::Rig;
using test::Row;

std::string Beacon(Rig& r, int i) { return RTrim(r.z.stn.Beacon(i)); }
std::string Traffic(Rig& r, int i) { return RTrim(r.z.stn.Traffic(i)); }

TEST(StoreBeacon, StatusChangesMakeTrafficLines) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ZORP:>On the air");
  EXPECT_EQ(r.z.rx.UpdateLabel, "New:");
  ASSERT_EQ(r.z.stn.BeaconCount, 1);
  EXPECT_EQ(Beacon(r, 1), "N0CALL    221430 >On the air");
  ASSERT_EQ(r.z.stn.TrafficCount, 1);
  EXPECT_EQ(Traffic(r, 1), "N0CALL    221430 >On the air");

  // Forgets the previous packet, so that this repeat at the same clock time reaches the comparison
  // with the stored status instead of being dropped as a duplicate.
  r.z.rx.LastCall.clear();
  Hear(r, "N0CALL>ZORP:>On the air   ");  // unchanged but for trailing blanks
  EXPECT_EQ(r.z.rx.UpdateLabel, "STA:");
  EXPECT_EQ(r.z.stn.TrafficCount, 1);

  Hear(r, "N0CALL>ZORP:>QRT for dinner");
  EXPECT_EQ(r.z.rx.UpdateLabel, "New:");
  // The changed text replaces the station's single beacon row, while the traffic list gains a
  // second line.
  EXPECT_EQ(r.z.stn.BeaconCount, 1);
  EXPECT_EQ(Beacon(r, 1), "N0CALL    221430 >QRT for dinner");
  EXPECT_EQ(r.z.stn.TrafficCount, 2);
}

struct TrafficCase {
  const char* name;
  const char* line;
  bool zorpOnly;
  bool traffic;
};

TEST(StoreBeacon, WhichTextsBecomeTraffic) {
  const TrafficCase cases[] = {
      {"status", "N0CALL>ZORP:>status", true, true},
      {"telemetry counts as status", "N0CALL>ZORP:T#005,199,000,255,073,123,01101001", true, true},
      {"plain beacon, ZORP destinations only", "N0CALL>BEACON:Club station", true, false},
      {"plain beacon, all destinations", "N0CALL>BEACON:Club station", false, true},
  };
  for (const auto& tc : cases) {
    Rig r;
    test::Stamp(r);
    // Switches are stored as -1 for on and 0 for off.
    r.z.set.OtherBcnsFilter = tc.zorpOnly ? -1 : 0;
    Hear(r, tc.line);
    // A first beacon earns "New:" in every case, even when it leaves no traffic line.
    EXPECT_EQ(r.z.rx.UpdateLabel, "New:") << tc.name;
    EXPECT_EQ(r.z.stn.TrafficCount, tc.traffic ? 1 : 0) << tc.name;
  }
}

TEST(StoreBeacon, ShortFormatsLogTheWholeLine) {
  Rig r;
  test::Stamp(r);
  r.z.set.SpaceMode = -1;
  r.z.set.OtherBcnsFilter = -1;
  Hear(r, "N0CALL>ZORP:Hello from orbit");
  ASSERT_EQ(r.z.stn.TrafficCount, 1);
  // In space mode the traffic row is the received line itself, without the padded call and time
  // stamp of the normal format.
  EXPECT_EQ(Traffic(r, 1), "N0CALL>ZORP:Hello from orbit");
}

TEST(StoreBeacon, NewTrafficIsAnnouncedInMorse) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ZORP:>quiet");
  // Counted while CW is still off. An "N" has just two Morse elements, so needing more than 20
  // further tones below shows that a longer text was keyed.
  const size_t tones = r.platform.tones().size();  // the new-station "N"
  r.z.ui.CwEnabled = true;
  Hear(r, "N0CALL>ZORP:>loud");
  EXPECT_GT(r.platform.tones().size(), tones + 20);
}

TEST(StoreBeacon, IdentificationOfANewStation) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ID:N0CALL/R RELAY/D N0CALL-1/B");
  EXPECT_EQ(r.z.rep.IdCount, 1);
  EXPECT_EQ(Beacon(r, 1), "N0CALL    221430 .TNC ID:N0CALL/R RELAY/D N0CALL-1/B");
  EXPECT_EQ(r.z.stn.TrafficCount, 0);
  Hear(r, "N0CALL>ID:N0CALL/R");
  EXPECT_EQ(r.z.rep.IdCount, 2);
  // The second identification raises the counter but does not overwrite the beacon text the first
  // one stored.
  EXPECT_EQ(Beacon(r, 1), "N0CALL    221430 .TNC ID:N0CALL/R RELAY/D N0CALL-1/B");
}

TEST(PlaceInVicinity, NeedsAKnownDigipeaterWithAPosition) {
  struct Case {
    const char* name;
    const char* line;
    bool placed;
  };
  const Case cases[] = {
      {"first digipeater", "N0CALL>ZORP,NOCALL-5*,WIDE:>hi", true},
      {"first of several", "N0CALL>ZORP,NOCALL-5,WIDE*:>hi", true},
      {"unknown digipeater", "N0CALL>ZORP,NOCALL-6*:>hi", false},
      {"digipeater without a position", "N0CALL>ZORP,NOPOS*:>hi", false},
      {"heard directly", "N0CALL>ZORP:>hi", false},
      {"call without an end in reach", "N0CALL>ZORP,NOCALL-5ABCDEF:>hi", false},
  };
  for (const auto& tc : cases) {
    Rig r;
    test::Stamp(r);
    Hear(r, "NOCALL-5>ZORP:!4903.50N/07201.75W#{320");  // a spread of 0.2 minutes
    // Nine characters with the padding, the width of the call column; the new row exists but holds
    // no position to borrow.
    AddStation(r.z, "NOPOS    ");
    std::string line = tc.line;
    FindStation(r.z, test::SenderCall(line));
    if (r.z.stn.CurStn < 0) AddStation(r.z, test::SenderCall(line));
    // g is the last column of the source call: ">" stands at 7 in "N0CALL>ZORP", so g is 6. The
    // search starts at 4 because a call has at least three characters here.
    const int g = Instr(4, line, ">") - 1;
    // A copy, taken before the call, because PlaceInVicinity edits the current row in place.
    const std::string before = Row(r, r.z.stn.CurStn);
    EXPECT_EQ(PlaceInVicinity(r.z, line, g, Instr(7, line, ":")), tc.placed) << tc.name;
    const std::string& row = Row(r, r.z.stn.CurStn);
    if (!tc.placed) {
      EXPECT_EQ(row, before) << tc.name;
      continue;
    }
    EXPECT_EQ(Mid(row, 37, 9), ".vicinity") << tc.name;
    // Columns 24-25 and 34-35 are the hundredths of latitude and longitude minutes; they are
    // blanked to show an approximate position.
    EXPECT_EQ(Mid(row, 24, 2), "  ") << tc.name;
    EXPECT_EQ(Mid(row, 34, 2), "  ") << tc.name;
    double lat = 0, lon = 0;
    EXPECT_TRUE(ReadPosition(row, lat, lon)) << tc.name;
    // The digipeater's "{320" narrows the spread to 0.2 minutes; the blanked hundredths lose up
    // to 0.99 minutes more.
    EXPECT_NEAR(lat, 49.0583, (0.1 + 0.99) / 60) << tc.name;
    // Half the 0.2 minute spread plus the lost 0.99 gives 1.09 minutes, about 0.018 degrees.
    EXPECT_NEAR(lon, 72.0292, (0.1 + 0.99) / 60) << tc.name;
  }
}

TEST(DecodeRawWeather, RecordBecomesAFullWeatherLine) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ZORP:!4903.50N/07201.75W-Old comment");
  std::string line = "N0CALL>ZORP:#W101012345678";  // 14 characters after the colon
  ASSERT_EQ(static_cast<int>(line.size()) - 12, 14);
  r.z.stn.CurStn = 1;
  // Cleared because the position heard above also passed through this state; the flag must be
  // raised by the weather decoder itself.
  r.z.rx.PositionReady = false;
  DecodeRawWeather(r.z, line, 12);
  EXPECT_EQ(r.z.rx.UpdateLabel, "WX:");
  ASSERT_TRUE(r.z.rx.PositionReady);
  EXPECT_EQ(At(Row(r, 1), 37), '_');
  // The pending line carries "%" in column 10, after the nine-character call. StorePosition leaves
  // a blank there when it copies the line into the row.
  EXPECT_EQ(r.z.rx.NewLine, Line80("N0CALL   %@221930z4903.50N/07201.75W_360/010g...t-40#2136p......dUIIr"));
  StorePosition(r.z);
  // the old comment is gone
  EXPECT_EQ(Row(r, 1), Line80("N0CALL    @221930z4903.50N/07201.75W_360/010g...t-40#2136p......dUIIr"));
}

TEST(DecodeRawWeather, OtherFieldsAreLeftAlone) {
  // One character short at 13, then the right length with the wrong first character, then an empty
  // information field.
  for (const char* text : {"N0CALL>ZORP:#W10101234567", "N0CALL>ZORP:!W101012345678", "N0CALL>ZORP:"}) {
    Rig r;
    test::Stamp(r);
    AddStation(r.z, "N0CALL   ");
    std::string line = text;
    DecodeRawWeather(r.z, line, 12);
    EXPECT_FALSE(r.z.rx.PositionReady) << text;
    // "/" is the symbol AddStation gives a fresh row, so finding it shows that the row was not
    // turned into a weather station.
    EXPECT_EQ(At(Row(r, 1), 37), '/') << text;
  }
}

TEST(DecodeRawWeather, UltimeterLengthClasses) {
  // "!!" records of 42, 46 and 50 characters and "$ULT" records of 49, 53 and 57.
  for (int n : {42, 46, 50}) {
    Rig r;
    test::Stamp(r);
    AddStation(r.z, "N0CALL   ");
    std::string line = "N0CALL>ZORP:!!" + Repeat(n - 2, '0');
    DecodeRawWeather(r.z, line, 12);
    EXPECT_TRUE(r.z.rx.PositionReady) << n;
  }
  // 51 lies between two accepted lengths and must be refused: the length has to match exactly, not
  // fall in a range.
  for (int n : {49, 53, 57, 51}) {
    Rig r;
    test::Stamp(r);
    AddStation(r.z, "N0CALL   ");
    std::string line = "N0CALL>ZORP:$ULTW" + Repeat(n - 5, '0');
    DecodeRawWeather(r.z, line, 12);
    EXPECT_EQ(r.z.rx.PositionReady, n != 51) << n;
  }
}

// The command as a net control station sends it, heard at the given clock time.
std::string Command(Rig& r) { return "NETCTL>ZORP:" + NetMinimizeText(r.z); }

TEST(NetMinimize, AcceptedCommandStopsTransmitting) {
  Rig r;
  const std::string text = NetMinimizeText(r.z);
  EXPECT_EQ(text, "ZORPM> QRT 123 at 14h k=789 day22");
  // 12 is the colon column of "NETCTL>ZORP:", so the command text starts at column 13.
  ApplyNetMinimize(r.z, Command(r), 12);
  EXPECT_FALSE(r.z.loop.TransmitEnabled);
  EXPECT_GT(r.z.loop.MinimizeTime, 0);
  EXPECT_EQ(Mid(r.z.io.screen().RowText(12), 20, 33), text);
}

TEST(NetMinimize, RejectedCommandsChangeNothing) {
  // One rig serves all the cases. That works only while a rejected command leaves no trace, since
  // an accepted one would fail the cases after it.
  Rig r;
  std::string good = Command(r);
  const int c = 12;
  struct Case {
    const char* name;
    int col;  // column of the line to overwrite
    const char* with;
  };
  const Case cases[] = {
      {"wrong hour", c + 19, "15"},  {"wrong day", c + 32, "23"},          {"wrong product", c + 12, "124"},
      {"not digits", c + 25, "78x"}, {"not the command", c + 1, "ZORPX>"},
  };
  for (const auto& tc : cases) {
    std::string line = good;
    // Only the tested field changes. With "124" the product becomes 124 x 789 = 97836 instead of
    // 123 x 789 = 97047.
    SetMid(line, tc.col, tc.with);
    ApplyNetMinimize(r.z, line, c);
    EXPECT_TRUE(r.z.loop.TransmitEnabled) << tc.name;
    EXPECT_EQ(r.z.loop.MinimizeTime, 0) << tc.name;
  }
  // 30 characters leave 18 of the command, ending just before the hour.
  ApplyNetMinimize(r.z, Left(good, 30), c);  // cut short
  EXPECT_TRUE(r.z.loop.TransmitEnabled);
}

TEST(NetMinimize, TheKeyIsASetting) {
  Rig r;
  const std::string oldKey = Command(r);
  ASSERT_TRUE(SetSetting(r.z.set, "NetMinimizeKey", "56088"));  // 114 x 492 = 123 x 456
  // The old factors still multiply to 97047, which no longer equals the key 56088.
  ApplyNetMinimize(r.z, oldKey, 12);
  EXPECT_TRUE(r.z.loop.TransmitEnabled);
  EXPECT_EQ(NetMinimizeText(r.z), "ZORPM> QRT 114 at 14h k=492 day22");
  ApplyNetMinimize(r.z, Command(r), 12);
  EXPECT_FALSE(r.z.loop.TransmitEnabled);
  SetSetting(r.z.set, "NetMinimizeKey", "7");  // no three-digit factors: nothing to send
  EXPECT_EQ(NetMinimizeText(r.z), "");
}

}  // namespace
}  // namespace zorp
