#include "base/station_table.h"

#include <gtest/gtest.h>

#include "base/text.h"
#include "test_rig.h"

namespace zorp {
namespace {

std::string Call(int i) { return PadTo("K" + std::to_string(i), 9); }

void Fill(Zorp& z, int n) {
  for (int i = 1; i <= n; ++i) AddStation(z, Call(i));
}

TEST(StationTable, NewRowLayout) {
  test::Rig r;
  r.z.stn.ZuluStamp = "221930z";
  AddStation(r.z, "N0CALL-9 ");
  EXPECT_EQ(r.z.stn.CurStn, 1);
  EXPECT_EQ(r.z.stn.Line(1), Line80("N0CALL-9  @221930z0000.00N/00000.00W/"));
  EXPECT_EQ(r.z.stn.XmtState(1), 8);
  EXPECT_EQ(r.z.rx.UpdateLabel, "Add:");
  EXPECT_TRUE(r.z.stn.NewStnFlag);
  EXPECT_FALSE(r.platform.tones().empty());  // the Morse "N"
}

// The position read once per row follows every change of the row's text: a move written in place,
// rows reordered, a row taken over by another station.
TEST(StationTable, RowPositionFollowsTheRowsText) {
  test::Rig r;
  Fill(r.z, 2);
  StationTable& t = r.z.stn;
  double lat = 0, lon = 0;
  EXPECT_FALSE(RowPosition(t, 1, lat, lon));
  SetMid(t.Line(1), 19, "4903.50N/07201.75W");
  ASSERT_TRUE(RowPosition(t, 1, lat, lon));
  EXPECT_NEAR(lat, 49.058333, 1e-5);
  SetMid(t.Line(1), 22, "4");
  RowPosition(t, 1, lat, lon);
  EXPECT_NEAR(lat, 49.075, 1e-5);
  SetMid(t.Line(2), 19, "3330.00S/15115.00E");
  std::swap(t.Line(1), t.Line(2));
  RowPosition(t, 1, lat, lon);
  EXPECT_NEAR(lat, -33.5, 1e-5);
  RowPosition(t, 2, lat, lon);
  EXPECT_NEAR(lat, 49.075, 1e-5);
  t.Line(2) = Line80("K9        @221930z0000.00N/00000.00W/");
  EXPECT_FALSE(RowPosition(t, 2, lat, lon));
  EXPECT_EQ(lat, 0);
}

TEST(StationTable, FindIsExactOnCaseAndSsid) {
  test::Rig r;
  AddStation(r.z, "N0CALL-9 ");
  FindStation(r.z, "N0CALL-9 ");
  EXPECT_EQ(r.z.stn.CurStn, 1);
  FindStation(r.z, "N0CALL-7 ");
  EXPECT_EQ(r.z.stn.CurStn, -1);
  FindStation(r.z, "n0call-9 ");
  EXPECT_EQ(r.z.stn.CurStn, -1);
  r.z.stn.Line(0) = Line80("W1AW");
  FindStation(r.z, "W1AW     ");
  EXPECT_EQ(r.z.stn.CurStn, 0);
}

TEST(StationTable, FullTableDropsRowOneOnceWarned) {
  test::Rig r;
  Fill(r.z, 100);
  EXPECT_EQ(r.z.stn.StnCount, 100);
  AddStation(r.z, Call(101));
  EXPECT_EQ(r.z.stn.StnCount, 100);
  EXPECT_EQ(Left(r.z.stn.Line(1), 9), Call(2));
  EXPECT_EQ(Left(r.z.stn.Line(100), 9), Call(101));
  EXPECT_EQ(r.z.stn.CurStn, 100);
  const int row = r.z.ui.ScreenRows - 3;
  EXPECT_EQ(Left(r.z.io.screen().RowText(row), 12), "Arrays full.");
  r.z.io.screen().ClearRows(row, row);
  AddStation(r.z, Call(102));
  EXPECT_EQ(Left(r.z.io.screen().RowText(row), 12), std::string(12, ' '));
  EXPECT_EQ(Left(r.z.stn.Line(100), 9), Call(102));
}

TEST(StationTable, MarkedRowTwoSurvivesBehindAllOthers) {
  test::Rig r;
  Fill(r.z, 100);
  SetMid(r.z.stn.Line(2), 10, "A");
  AddStation(r.z, Call(101));
  EXPECT_EQ(r.z.stn.StnCount, 100);
  EXPECT_EQ(Left(r.z.stn.Line(1), 9), Call(3));
  EXPECT_EQ(Left(r.z.stn.Line(98), 9), Call(100));
  EXPECT_EQ(Left(r.z.stn.Line(99), 9), Call(2));
  EXPECT_EQ(Left(r.z.stn.Line(100), 9), Call(101));
}

TEST(StationTable, DeleteFixesHookedAndSelected) {
  test::Rig r;
  Fill(r.z, 5);
  r.z.stn.HookedStn = 4;
  r.z.stn.SelectedStn = 2;
  DeleteStation(r.z, 2);
  EXPECT_EQ(r.z.stn.HookedStn, 3);
  EXPECT_EQ(r.z.stn.SelectedStn, -1);
  EXPECT_EQ(Left(r.z.stn.Line(2), 9), Call(3));
  DeleteStation(r.z, 3);
  EXPECT_EQ(r.z.stn.HookedStn, -1);
  DeleteStation(r.z, 999);
  EXPECT_EQ(Left(r.z.stn.Line(1), 9), Call(3));
  EXPECT_EQ(r.z.stn.StnCount, 2);
}

TEST(StationTable, OwnObjectKillQuestion) {
  test::Rig r;
  Fill(r.z, 2);
  SetMid(r.z.stn.Line(1), 11, "+");
  r.Keys("y");
  DeleteStation(r.z, 1);
  EXPECT_EQ(r.z.stn.StnCount, 2);
  EXPECT_EQ(At(r.z.stn.Line(1), 11), '_');
  EXPECT_EQ(r.z.stn.XmtState(1), 8);
  SetMid(r.z.stn.Line(2), 11, "+");
  r.Keys("n");
  DeleteStation(r.z, 2);
  EXPECT_EQ(r.z.stn.StnCount, 1);
}

TEST(StationTable, OrderIsStableAndHookedFollows) {
  test::Rig r;
  Fill(r.z, 4);
  const char* stamps[] = {"", "221200z", "221100z", "221200z", "221000z"};
  for (int i = 1; i <= 4; ++i) SetMid(r.z.stn.Line(i), 12, stamps[i]);
  r.z.stn.HookedStn = 3;  // K3
  OrderStations(r.z);
  const std::string want[] = {"", Call(4), Call(2), Call(1), Call(3)};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(Left(r.z.stn.Line(i), 9), want[i]) << i;
  EXPECT_EQ(r.z.stn.HookedStn, 4);
}

TEST(StationTable, HistoryRollsAndCountStopsAt127) {
  test::Rig r;
  Fill(r.z, 1);
  for (int i = 0; i < 200; ++i) CountPacket(r.z, 1);
  EXPECT_EQ(static_cast<unsigned char>(r.z.stn.Hist(1)[0]), 127);
  RollHistory(r.z);
  EXPECT_EQ(r.z.stn.Hist(1)[0], ' ');
  EXPECT_EQ(static_cast<unsigned char>(r.z.stn.Hist(1)[1]), 127);
  EXPECT_EQ(r.z.stn.Hist(1).size(), 23u);
  EXPECT_EQ(r.z.stn.Hist(0)[0], static_cast<char>(32 + 14));  // the rig starts at 14:30
}

TEST(StationTable, ListsKeepSeventyEightRows) {
  test::Rig r;
  for (int i = 1; i <= 90; ++i) AddTraffic(r.z, "T" + std::to_string(i));
  EXPECT_EQ(r.z.stn.TrafficCount, 78);
  EXPECT_EQ(RTrim(r.z.stn.TrafficList[78]), "T90");
  EXPECT_EQ(RTrim(r.z.stn.TrafficList[1]), "T13");
  for (int i = 1; i <= 79; ++i) AddBeacon(r.z, Call(i), ">status");
  EXPECT_EQ(r.z.stn.BeaconCount, 78);
  FindBeacon(r.z, Call(79));
  EXPECT_EQ(r.z.stn.CurBeacon, 78);
}

struct ZuluCase {
  int month, day, hour, minute;
  double zone;
  bool utc;
  const char* want;
};

TEST(StationTable, ZuluStampWraps) {
  const ZuluCase cases[] = {
      {12, 22, 14, 30, -5, false, "221930z"},
      {12, 22, 20, 5, -5, false, "230105z"},
      {2, 28, 22, 0, -5, false, "010300z"},
      {4, 30, 23, 59, -1, false, "010059z"},
      {1, 31, 23, 0, -2, false, "010100z"},
      {5, 10, 1, 0, 3, false, "092200z"},
      {3, 1, 1, 0, 3, false, "282200z"},
      {7, 4, 9, 7, -5, true, "040907z"},
      // A zone beyond a day either way (a bad setting) is held at a whole day.
      {12, 22, 14, 30, 5e22, false, "211430z"},
      {12, 22, 14, 30, -5e22, false, "231430z"},
  };
  for (const auto& c : cases) EXPECT_EQ(ZuluOf(c.month, c.day, c.hour, c.minute, c.zone, c.utc), c.want) << c.want;
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// The first row 1..StnCount holding a call, by the scan the index stands for.
int Scanned(const StationTable& t, const std::string& call) {
  for (int r = 1; r <= t.StnCount; ++r)
    if (LeftView(t.Line(r), 9) == call) return r;
  return -1;
}

// Random sequences of everything that moves rows (new calls with the oldest giving way, deletions,
// sorts, marked rows walking to the end, rows rewritten from outside, a table sized anew) against a
// linear scan, at table sizes from the smallest to the usual one.
TEST(StationTable, CallIndexStaysInStepWithTheRows) {
  for (const int rows : {3, 7, 101}) {
    test::Rig r;
    Zorp& z = r.z;
    ResizeStationTable(z, rows);
    StationTable& t = z.stn;
    uint32_t seed = 12345u + static_cast<uint32_t>(rows);
    auto rnd = [&seed](int n) {
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    const int pool = rows * 3;
    for (int step = 0, steps = rows > 10 ? 1000 : 4000; step < steps; ++step) {
      const int op = rnd(100);
      if (op < 60) {
        const std::string call = Call(rnd(pool));
        FindStation(z, call);
        if (t.CurStn < 0) AddStation(z, call);
        if (rnd(4) == 0 && t.StnCount >= 2) SetMid(t.Line(2), 10, "A");  // marked: walks behind the others
      } else if (op < 70 && t.StnCount > 0) {
        DeleteStation(z, 1 + rnd(t.StnCount));
      } else if (op < 75) {
        for (int k = 1; k <= t.StnCount; ++k) SetMid(t.Line(k), 12, Fmt0(rnd(1000), 6));
        OrderStations(z);
      } else if (op < 85 && t.StnCount > 0) {
        // A row given another call in place, as a DF plot or a stored report may do.
        const int row = 1 + rnd(t.StnCount);
        SetMid(t.Line(row), 1, Call(rnd(pool)));
        t.IndexRow(row);
      } else if (op < 87) {
        const int before = t.StnCount;
        const std::string newest = before > 0 ? Left(t.Line(before), 9) : "";
        ResizeStationTable(z, 3 + rnd(rows));
        ASSERT_EQ(t.StnCount, std::min(before, t.Capacity() - 1));
        if (before > 0) {
          EXPECT_EQ(Left(t.Line(t.StnCount), 9), newest);  // the newest is kept
        }
      } else {
        // Another station's report at the own call finds the own row first.
        FindStation(z, Left(t.Line(0), 9));
        EXPECT_EQ(t.CurStn, 0);
      }
      ASSERT_LE(t.StnCount, t.Capacity() - 1);
      for (int c = 0; c < pool; ++c) {
        const std::string call = Call(c);
        ASSERT_EQ(t.IndexedRow(call), Scanned(t, call)) << "rows " << rows << " step " << step << " " << call;
      }
    }
    EXPECT_EQ(t.StaleHits(), 0) << rows;  // found in step, not put right after the fact
  }
}

// Rows reloaded or written from outside the table's own operations, duplicates among them: the first
// row holding a call is found, and the second once the first is gone.
TEST(StationTable, CallIndexAfterRowsWrittenFromOutside) {
  test::Rig r;
  StationTable& t = r.z.stn;
  for (const char* call : {"K1", "K2", "K1", "K3"}) t.Line(++t.StnCount) = Line80(PadTo(call, 9) + " >");
  FindStation(r.z, Call(1));
  EXPECT_EQ(t.CurStn, 1);
  DeleteStation(r.z, 1);
  FindStation(r.z, Call(1));
  EXPECT_EQ(t.CurStn, 2);
  FindStation(r.z, Call(3));
  EXPECT_EQ(t.CurStn, 3);
  t.Line(3) = Line80("K4        >");  // same count, another call: found by the check of every hit
  FindStation(r.z, Call(3));
  EXPECT_EQ(t.CurStn, -1);
  t.Reindex();
  FindStation(r.z, Call(4));
  EXPECT_EQ(t.CurStn, 3);
}

TEST(StationTable, SizeSetting) {
  const struct {
    double setting;
    int rows;
  } cases[] = {{0, 101}, {-5, 101}, {1, 3}, {2.7, 3}, {5, 5}, {101, 101}, {100000, 100000}, {1e9, 100000}};
  for (const auto& c : cases) EXPECT_EQ(StationRowsOf(c.setting), c.rows) << c.setting;
}

// A smaller table keeps the newest rows; row numbers held elsewhere follow them.
TEST(StationTable, ShrinkKeepsTheNewest) {
  test::Rig r;
  Fill(r.z, 10);
  StationTable& t = r.z.stn;
  t.HookedStn = 8;
  t.SelectedStn = 2;
  t.Hist(t.Capacity() + 2) = PadTo("#", 23);
  ResizeStationTable(r.z, 5);
  EXPECT_EQ(t.Capacity(), 5);
  ASSERT_EQ(t.StnCount, 4);
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(Left(t.Line(row), 9), Call(6 + row));
  EXPECT_EQ(t.HookedStn, 2);
  EXPECT_EQ(t.SelectedStn, -1);
  EXPECT_EQ(t.Hist(t.Capacity() + 2), PadTo("#", 23));
  AddStation(r.z, Call(11));
  EXPECT_EQ(t.StnCount, 4);
  EXPECT_EQ(Left(t.Line(1), 9), Call(8));
  EXPECT_EQ(Left(t.Line(4), 9), Call(11));
  ResizeStationTable(r.z, 1000);
  EXPECT_EQ(t.StnCount, 4);
  Fill(r.z, 996);
  EXPECT_EQ(t.StnCount, 999);
}

}  // namespace
}  // namespace zorp
