/*
 * Feeds reports to StorePosition and checks what they do to the station row, the track memory, the
 * alarm, the map plot and the printer. A report goes in as received text through Hear or as a
 * finished row through Store, and both work on the state held by the Rig. A later report is judged
 * against the row an earlier one left, so settings, marks and flags have to be in place before the
 * report they should affect. Columns count from 1: call from 1, mark in 10, report type in 11,
 * time from 12, position from 19.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/station_table.h"
#include "base/text.h"
#include "decode/objects.h"
#include "decode/report.h"
#include "decode/report_fixture.h"

namespace zorp {
namespace {

using test::Hear;
using test::Rig;
using test::Row;

// A file system that only keeps what goes to the printer.
class PrinterOnly : public Files {
 public:
  // Holds a reference, so the string has to outlive the Rig that owns this object; the test reads
  // and clears it between reports.
  explicit PrinterOnly(std::string& out) : out_(out) {}
  std::string Resolve(std::string_view name, bool) override { return std::string(name); }
  bool Exists(std::string_view) override { return false; }
  std::unique_ptr<TextFile> Open(std::string_view, TextFile::Mode) override { throw TrapError{53, "no files here"}; }
  std::vector<std::string> List(std::string_view) override { return {}; }
  std::vector<Written> ListWritten(std::string_view) override { return {}; }
  void Kill(std::string_view) override {}
  void Rename(std::string_view, std::string_view) override {}
  void MakeDir(std::string_view) override {}
  void Printer(std::string_view text) override { out_ += text; }
  void Shell() override {}
  long FreeMemory() override { return 0; }
  std::string HomeDir() const override { return "/"; }

 private:
  std::string& out_;
};

// Stores line into row 1 (created when needed) as the main loop stores a decoded line.
void Store(Rig& r, const std::string& line) {
  r.z.stn.CurStn = 1;
  // Adds the station on the first call for a Rig; later calls find StnCount at 1 or more and store
  // into the same row 1, which is how a second report meets the first.
  if (r.z.stn.StnCount < 1) AddStation(r.z, Left(line, 9));
  r.z.rx.NewLine = Line80(line);
  r.z.rx.PositionReady = true;
  StorePosition(r.z);
}

// The report carries no time, so 221930z is put in after its '!', which brings the latitude to
// column 19. The same row also becomes the first track row.
TEST(StorePosition, NewStationRowIsTheReport) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL-9>ZORP,WIDE:!4903.50N/07201.75W-Test 1");
  EXPECT_EQ(Row(r, 1), Line80("N0CALL-9  !221930z4903.50N/07201.75W-Test 1"));
  EXPECT_FALSE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.rep.TrackCount, 1);
  EXPECT_EQ(r.z.rep.TrackRows[1], Row(r, 1));
}

TEST(StorePosition, OlderCommentBeyondNewTextSurvives) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ZORP:!4903.50N/07201.75W-A long comment that reaches far");
  // The mark in column 10 belongs to the station, not to the report, and has to survive the next
  // one. The new text ends with 088/036 in columns 38-44, so the old "A long " is overwritten and
  // "comment that reaches far" stays from column 45.
  SetMid(r.z.stn.Line(1), 10, "T");
  Hear(r, "N0CALL>ZORP:@092345z4904.50N/07201.75W>088/036");
  EXPECT_EQ(Row(r, 1), Line80("N0CALL   T@092345z4904.50N/07201.75W>088/036comment that reaches far"));
}

TEST(StorePosition, FullWeatherRecordReplacesTheRow) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ZORP:!4903.50N/07201.75W-A long comment that reaches far");
  std::string wx = Row(r, 1);
  // The % in column 10 goes in with the line but is blank in the stored row. Unlike in the test
  // above, the old comment from column 45 on is gone.
  SetMid(wx, 10, "%");
  SetMid(wx, 11, "@221930z4903.50N/07201.75W_220/004" + Spaces(46));
  Store(r, wx);
  EXPECT_EQ(Row(r, 1), Line80("N0CALL    @221930z4903.50N/07201.75W_220/004"));
}

TEST(StorePosition, PercentOrAmpersandInTheHeadIsNotStored) {
  for (const char* line : {"N0CALL    !221930z4903.50N/07201.75W-x", "N0CALL    !2219%0z4903.50N/07201.75W-x",
                           "N0CALL    !221930z4903.50N&07201.75W-x"}) {
    Rig r;
    test::Stamp(r);
    // The row exists before the report, so a refused line can be recognised by a row that did not
    // change.
    AddStation(r.z, "N0CALL   ");
    const std::string before = Row(r, 1);
    Store(r, line);
    const bool clean = std::string(line).find_first_of("%&") == std::string::npos;
    // The first line is the control: it has neither character and must change the row. The others
    // have % in column 16 or & in column 27 and must leave it alone, yet PositionReady is cleared
    // for all three.
    EXPECT_EQ(Row(r, 1) == before, !clean) << line;
    EXPECT_FALSE(r.z.rx.PositionReady) << line;
  }
}

struct MoveCase {
  const char* name;
  const char* first;
  const char* second;
  // Both are written to the settings as -1 for on and 0 for off.
  bool posFilter, wxLog;
  bool moved;
};

// Columns 19-36 and 37-80 of two reports in a row; moved = the second made a track row.
TEST(StorePosition, MovementTest) {
  // The move threshold lies between 0.03 and 0.05 minutes and drops below 0.03 with PosFilter on.
  // With an unchanged position the text decides: 088 to 090 lies in columns 38-40 and makes no
  // move, while "first" to "other" starts at 46 and does. In the weather cases the change is in
  // column 52, past 45, but the symbol _ holds it back unless WxLog is on; the symbol W does not.
  const MoveCase cases[] = {
      {"0.05 minutes is a move", "4903.50N/07201.75W>", "4903.55N/07201.75W>", false, false, true},
      {"0.03 minutes is not", "4903.50N/07201.75W>", "4903.53N/07201.75W>", false, false, false},
      {"0.03 minutes with the filter", "4903.50N/07201.75W>", "4903.53N/07201.75W>", true, false, true},
      {"0.03 minutes of longitude with the filter", "4903.50N/07201.75W>", "4903.50N/07201.78W>", true, false, true},
      {"filter: a weather symbol always moves", "4903.50N/07201.75W_", "4903.50N/07201.75W_", true, false, true},
      {"filter: so does the DF symbol", "4903.50N/07201.75W\\", "4903.50N/07201.75W\\", true, false, true},
      {"same report", "4903.50N/07201.75W>088/036 first", "4903.50N/07201.75W>088/036 first", false, false, false},
      {"text from 45 changed", "4903.50N/07201.75W>088/036 first", "4903.50N/07201.75W>088/036 other", false, false,
       true},
      {"text before 45 changed", "4903.50N/07201.75W>088/036", "4903.50N/07201.75W>090/036", false, false, false},
      {"weather text changed", "4903.50N/07201.75W_220/004g005t077", "4903.50N/07201.75W_220/004g005t078", false, false,
       false},
      {"weather text changed, WxLog on", "4903.50N/07201.75W_220/004g005t077", "4903.50N/07201.75W_220/004g005t078",
       false, true, true},
      {"W symbol text changed", "4903.50N/07201.75WW220/004g005t077", "4903.50N/07201.75WW220/004g005t078", false,
       false, true},
  };
  for (const auto& tc : cases) {
    Rig r;
    test::Stamp(r);
    r.z.set.PosFilter = tc.posFilter ? -1 : 0;
    r.z.set.WxLog = tc.wxLog ? -1 : 0;
    // This prefix fills columns 1-18, so the case text begins at 19. The second report is a minute
    // later, which shows that a new time by itself is no move.
    Store(r, std::string("N0CALL    @221930z") + tc.first);
    ASSERT_EQ(r.z.rep.TrackCount, 1) << tc.name;
    Store(r, std::string("N0CALL    @221931z") + tc.second);
    EXPECT_EQ(r.z.rep.TrackCount, tc.moved ? 2 : 1) << tc.name;
  }
}

TEST(StorePosition, MarkedStationThatMovesRaisesTheAlarm) {
  Rig r;
  test::Stamp(r);
  Store(r, "N0CALL    @221930z4903.50N/07201.75W>");
  // Marks the row between two equal reports: the second leaves AlarmStn at -1, its value for no
  // alarm, and the third, one minute of latitude further north, sets it to row 1.
  SetMid(r.z.stn.Line(1), 10, "A");
  Store(r, "N0CALL    @221931z4903.50N/07201.75W>");
  EXPECT_EQ(r.z.loop.AlarmStn, -1);
  Store(r, "N0CALL    @221932z4904.50N/07201.75W>");
  EXPECT_EQ(r.z.loop.AlarmStn, 1);
  EXPECT_EQ(At(Row(r, 1), 10), 'A');
}

struct ProxCase {
  const char* name;
  const char* position;
  bool newStation, markedR, markedOnly, all;
  bool alarm;
};

TEST(StorePosition, ProximityAlarm) {
  // Own position is 49.058, 72.029 with a radius of 0.1 degrees. 4920.00N is 0.275 away and out.
  // In longitude the radius becomes 0.1 / 0.5 = 0.2, so 07211.00W at 0.154 is in and 07215.00W at
  // 0.221 is out.
  const ProxCase cases[] = {
      {"new and near", "4905.00N/07205.00W", true, false, false, false, true},
      {"new and far in latitude", "4920.00N/07205.00W", true, false, false, false, false},
      {"longitude radius widens with the latitude scale", "4905.00N/07211.00W", true, false, false, false, true},
      {"beyond the widened radius", "4905.00N/07215.00W", true, false, false, false, false},
      {"known station", "4905.00N/07205.00W", false, false, false, false, false},
      {"known station, all stations", "4905.00N/07205.00W", false, false, false, true, true},
      {"marked only, not marked", "4905.00N/07205.00W", true, false, true, false, false},
      {"marked only, marked R", "4905.00N/07205.00W", true, true, true, false, true},
      {"no position known", "0000.00N/00000.00W", true, false, false, false, false},
  };
  for (const auto& tc : cases) {
    Rig r;
    test::Stamp(r);
    r.z.set.ProxRadius = 0.1;
    r.z.set.ProxMarkedOnly = tc.markedOnly ? -1 : 0;
    r.z.set.ProxAll = tc.all ? -1 : 0;
    r.z.view.CosLat = 0.5;
    // Row 0 is the own station. It has to be stored first, because the distance of row 1 is taken
    // from OwnLat and its longitude; Store cannot do it, as it works on row 1.
    r.z.stn.Line(0) = Line80("W1AW      @221930z4903.50N/07201.75W-");
    r.z.stn.CurStn = 0;
    r.z.rx.NewLine = r.z.stn.Line(0);
    StorePosition(r.z);
    EXPECT_NEAR(r.z.rep.OwnLat, 49.0583, 1e-3) << tc.name;
    AddStation(r.z, "N0CALL   ");
    // Set after AddStation and just before the report, so that StorePosition sees the value of the
    // case.
    r.z.stn.NewStnFlag = tc.newStation;
    if (tc.markedR) SetMid(r.z.stn.Line(1), 10, "R");
    Store(r, std::string("N0CALL    @221931z") + tc.position + ">");
    EXPECT_EQ(r.z.loop.AlarmStn, tc.alarm ? 1 : -1) << tc.name;
    // An alarm overwrites the mark with A, even an R; without an alarm the mark stays as it was.
    EXPECT_EQ(At(Row(r, 1), 10), tc.alarm ? 'A' : tc.markedR ? 'R' : ' ') << tc.name;
  }
}

TEST(StorePosition, TrackMemoryNeverOverflows) {
  Rig r;
  test::Stamp(r);
  for (int i = 0; i < 170; ++i) {
    std::string pos = "4903.50N/07201.75W>";
    // Replaces the degrees, so each report is a full degree or more from the last and counts as a
    // move.
    SetMid(pos, 1, Fmt0(i % 90, 2));
    Store(r, "N0CALL    @221930z" + pos);
    ASSERT_LE(r.z.rep.TrackCount, 159);
  }
  // Logging is off: each time the memory is full its 10 oldest rows are forgotten, and the move is kept.
  EXPECT_EQ(r.z.rep.TrackCount, 150);
  // The 160th move brings the count from 159 to 150, nine more bring it back to 159, and the 170th
  // makes it 150 again. That last one has i = 169, and 169 % 90 = 79.
  EXPECT_EQ(Mid(r.z.rep.TrackRows[150], 19, 2), "79");  // the last move
  EXPECT_EQ(Mid(r.z.rep.TrackRows[149], 19, 2), "78");
}

TEST(StorePosition, EastLongitudeZeroDegrees) {
  Rig r;
  test::Stamp(r);
  Hear(r, "N0CALL>ZORP:!5130.00N/00005.00E-London");
  EXPECT_EQ(Mid(Row(r, 1), 19, 18), "5130.00N/00005.00E");
  double lat = 0, lon = 0;
  ReadPosition(Row(r, 1), lat, lon);
  // With zero degrees the sign can come only from the letter E; east reads as negative, here about
  // -0.083.
  EXPECT_LT(lon, 0);
}

TEST(StorePosition, NoRowNothingHappens) {
  Rig r;
  r.z.stn.CurStn = -1;
  r.z.rx.NewLine = Line80("N0CALL    @221930z4903.50N/07201.75W>");
  r.z.rx.PositionReady = true;
  StorePosition(r.z);
  // Without a current row the flag stays set, whereas a line refused for its content clears it.
  EXPECT_TRUE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.rep.TrackCount, 0);
}

TEST(StorePosition, PlottedOnlyWhileTheMapIsCurrent) {
  struct Case {
    const char* mode;
    bool dozing, background, plotted;
  };
  // The map page plots unless the screen is off; BackgroundPlot makes another page plot as well.
  const Case cases[] = {{" MP", false, false, true},
                        {" MP", true, false, false},
                        {"POS", false, false, false},
                        {"POS", false, true, true}};
  for (const auto& tc : cases) {
    Rig r;
    test::Stamp(r);
    r.z.ui.ScreenPage = *PageOfMode(tc.mode);
    r.z.ui.ScreenOff = tc.dozing;
    r.z.maps.BackgroundPlot = tc.background;
    Store(r, "N0CALL    @221930z4903.50N/07201.75W>");
    // The plot reads the new line from the scratch row.
    EXPECT_EQ(Mid(r.z.stn.Line(DefaultStationRows), 19, 7) == "4903.50", tc.plotted) << tc.mode;
  }
}

TEST(StorePosition, MovesArePrintedByKind) {
  // Declared before the Rig, so it is destroyed after the printer that writes to it.
  std::string printed;
  Rig r(test::TestStart(), std::make_unique<PrinterOnly>(printed));
  test::Stamp(r);
  r.z.set.PrintMask = 64;  // positions only
  Hear(r, "N0CALL>ZORP:!4903.50N/07201.75W-moving");
  Hear(r, "N1CALL>ZORP:!4903.50N/07201.75W_");
  EXPECT_EQ(printed, "N0CALL    !221930z4903.50N/07201.75W-moving\r\n");
  printed.clear();
  r.z.set.PrintMask = 32;  // weather only
  // Both stations move by one minute of latitude, so both reports could print and the mask alone
  // picks the one with the weather symbol.
  Hear(r, "N0CALL>ZORP:!4904.50N/07201.75W-moving");
  Hear(r, "N1CALL>ZORP:!4904.50N/07201.75W_");
  EXPECT_EQ(printed, "N1CALL    !221930z4904.50N/07201.75W_\r\n");
}

}  // namespace
}  // namespace zorp
