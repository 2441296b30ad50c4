/*
 * Checks the two status lines near the foot of the screen, one about devices and settings and one
 * about modes. Plain puts the settings into a known state, each table row changes a little of it,
 * and the test compares just the field that should react, found by its column. The texts are first
 * tested as 80-column strings. The last tests cover StatusLines, which draws them on rows 23 and
 * 24, and SensorStatusRefresh, which renews row 23.
 */
#include "pages/status_lines.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/state/zorp.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp {
namespace {

// A known starting point, so that each row of the tables below changes one thing.
void Plain(Zorp& z) {
  // On/off settings are numbers here, with 0 for off and -1 for on. QrtMode, CwEnabled, UplinksOn
  // and FadeMinutes are not set in this function, so the expected mode line also rests on the
  // values a new Rig gives them.
  Settings& s = z.set;
  s.DfPortMode = 0;
  s.TNCtype = 0;
  s.WxDevice = s.DfDevice = s.GpsSource = s.HSPmode = s.GpsDevice = 0;
  s.KlynasMode = s.OutGgaDevice = s.OutNewGga = 0;
  z.gps.GpsOff = false;
  s.TNCbaud = "1200";
  s.TimeZone = -5;
  s.ScreenSaver = s.GroundLevel = s.RedrawOn = s.Locked = 0;
  s.WxLog = 0;
  s.CwSpeed = 20;
  s.GpsSentenceMode = 0;
  s.HFgate = s.JunkFilter = 0;
  s.SensorRefreshPeriod = 30;
  s.DevicePeriod = 540;
  s.Quiet = s.DgpsMode = 0;
  s.HFband = 0;
  s.VHFalias = "RELAY";
  s.HFalias = "GATE";
  s.MapListName = "USA";
  s.TncPortOn = -1;
  s.LogOn = 0;
  s.CompressedFmt = s.DeadReckoning = s.FreqFlag = s.PosFilter = 0;
  // This filter starts switched on: the mode line then reads BCNS, and OTHR once it is 0.
  s.OtherBcnsFilter = -1;
  s.SpaceMode = s.SpecialMode = s.TwoPortXmt = s.NetMode = 0;
}

// One case: the change to make after Plain, and the text expected from column col, counted from 1.
// The comparison covers just the length of text, so the rest of the line may change unnoticed.
struct Row {
  const char* what;
  std::function<void(Zorp&)> change;
  int col;
  const char* text;
};

TEST(DeviceStatusText, EachFieldIsTheLastCandidateThatApplies) {
  {
    test::Rig r;
    Plain(r.z);
    EXPECT_EQ(DeviceStatusText(r.z),
              "     | TNC | 1200  -5| 20 |   |filtrs| 30/540|BEEP|MYA RELAY| 0| 0| 0      |USA ");
  }
  // Rows that set several things at once test which of them wins, such as DGPS over the quiet
  // beep. The periods field keeps 7 characters, so 30/123456 is cut on the left to /123456. In the
  // alternates field a name is followed by its percentage in two columns: W1 with 25 gives W125,
  // RW with 5 gives "RW 5".
  const Row rows[] = {
      {"DFS port", [](Zorp& z) { z.set.DfPortMode = 55; }, 1, " DFS "},
      {"DFj port", [](Zorp& z) { z.set.DfPortMode = 66; }, 1, " DFj "},
      {"AEA", [](Zorp& z) { z.set.TNCtype = -1; }, 6, "| AEA "},
      {"THD7", [](Zorp& z) { z.set.TNCtype = 4; }, 6, "|THD7 "},
      {"PAC", [](Zorp& z) { z.set.TNCtype = 9; }, 6, "| PAC "},
      {"davis", [](Zorp& z) { z.set.WxDevice = -4; }, 6, "| dvs "},
      {"my$", [](Zorp& z) { z.set.GpsSource = 99; }, 6, "| my$ "},
      {"esp", [](Zorp& z) { z.set.HSPmode = -2; }, 6, "| esp "},
      {"GPS off wins over all devices",
       [](Zorp& z) {
         z.set.GpsDevice = 1;
         z.set.WxDevice = 1;
         z.set.OutNewGga = -1;
         z.gps.GpsOff = true;
       },
       6, "| OFF "},
      {"G-ALL with a KAM",
       [](Zorp& z) {
         z.set.TNCtype = 3;
         z.set.OutNewGga = -1;
       },
       6, "|G-ALL"},
      {"screen saver", [](Zorp& z) { z.set.ScreenSaver = -1; }, 12, "| SCRNSVR "},
      {"ground level", [](Zorp& z) { z.set.GroundLevel = 350; }, 12, "| AGL= 350"},
      {"locked beats redraw",
       [](Zorp& z) {
         z.set.RedrawOn = -1;
         z.set.Locked = -1;
       },
       12, "| LOCKED  "},
      {"WX log", [](Zorp& z) { z.set.WxLog = -1; }, 22, "|LogW"},
      {"RMC",
       [](Zorp& z) {
         z.set.GpsDevice = 1;
         z.set.GpsSentenceMode = -1;
       },
       27, "|RMC"},
      {"sentences need a GPS", [](Zorp& z) { z.set.GpsSentenceMode = 1; }, 27, "|   "},
      {"gate", [](Zorp& z) { z.set.HFgate = -1; }, 27, "|GFL"},
      {"junk", [](Zorp& z) { z.set.JunkFilter = -1; }, 31, "| JUNK "},
      {"periods keep their last 7", [](Zorp& z) { z.set.DevicePeriod = 123456; }, 38, "|/123456"},
      {"quiet", [](Zorp& z) { z.set.Quiet = -1; }, 46, "|beep"},
      {"DGPS",
       [](Zorp& z) {
         z.set.Quiet = -1;
         z.set.DgpsMode = -1;
       },
       46, "|DGPS"},
      {"HF alias", [](Zorp& z) { z.set.HFband = -1; }, 51, "|MYA GATE "},
      {"alternates",
       [](Zorp& z) {
         z.sched.AltNames[1] = "W1";
         z.sched.AltPercent[1] = 25;
         z.sched.AltNames[2] = "RW";
         z.sched.AltPercent[2] = 5;
       },
       61, "|W125|RW 5| 0  "},
      {"map list", [](Zorp& z) { z.set.MapListName = "W"; }, 76, "|W   "},
  };
  for (const Row& row : rows) {
    // A new rig for each row, as a change would otherwise carry over into the next one.
    test::Rig r;
    Plain(r.z);
    row.change(r.z);
    const std::string line = DeviceStatusText(r.z);
    EXPECT_EQ(line.size(), 80u) << row.what;
    EXPECT_EQ(Mid(line, row.col, static_cast<int>(std::string_view(row.text).size())), row.text) << row.what;
  }
}

TEST(ModeStatusText, FieldsFollowTheModesInForce) {
  {
    test::Rig r;
    Plain(r.z);
    // XMT, UP and FADE are on, while log, dr and cw are off. PFL runs the other way: capitals go
    // with a PosFilter of 0 and lower case with -1.
    EXPECT_EQ(ModeStatusText(r.z), PadTo(" XMT | log |UP|...|dr| cw |PFL| BCNS |   VHF |FADE|", 80));
  }
  // The QRT and frequency rows switch on the mode that should lose as well, since without it a
  // wrong order would go unnoticed.
  const Row rows[] = {
      {"no TNC port", [](Zorp& z) { z.set.TncPortOn = 0; }, 1, " xmt "},
      {"QRT beats the log",
       [](Zorp& z) {
         z.set.LogOn = -1;
         z.gps.QrtMode = true;
       },
       6, "| QRT "},
      {"log", [](Zorp& z) { z.set.LogOn = -1; }, 6, "| LOG "},
      {"uplinks off", [](Zorp& z) { z.sched.UplinksOn = false; }, 12, "|up"},
      {"compressed", [](Zorp& z) { z.set.CompressedFmt = -1; }, 15, "|CMP"},
      {"dead reckoning", [](Zorp& z) { z.set.DeadReckoning = -1; }, 19, "|DR"},
      {"CW", [](Zorp& z) { z.ui.CwEnabled = true; }, 22, "| CW "},
      {"frequency beats CW",
       [](Zorp& z) {
         z.ui.CwEnabled = true;
         z.set.FreqFlag = -1;
       },
       22, "|FREQ"},
      {"fine position filter", [](Zorp& z) { z.set.PosFilter = -1; }, 27, "|pfl"},
      {"other beacons", [](Zorp& z) { z.set.OtherBcnsFilter = 0; }, 31, "| OTHR "},
      {"space mode shows others", [](Zorp& z) { z.set.SpaceMode = -1; }, 31, "| OTHR "},
      {"special", [](Zorp& z) { z.set.SpecialMode = -1; }, 31, "|*SPCL*"},
      {"two ports", [](Zorp& z) { z.set.TwoPortXmt = -1; }, 38, "| 2*"},
      {"HF", [](Zorp& z) { z.set.HFband = -1; }, 42, "HF  "},
      {"no fading", [](Zorp& z) { z.maps.FadeMinutes = 0; }, 46, "|fade"},
      {"RivOzi", [](Zorp& z) { z.set.NetMode = -1; }, 51, "|ON RIVOZI "},
  };
  for (const Row& row : rows) {
    test::Rig r;
    Plain(r.z);
    row.change(r.z);
    const std::string line = ModeStatusText(r.z);
    EXPECT_EQ(line.size(), 80u) << row.what;
    EXPECT_EQ(Mid(line, row.col, static_cast<int>(std::string_view(row.text).size())), row.text) << row.what;
  }
}

TEST(StatusLines, NoTncPortSwitchesTransmittingOffAndTheLinesGoOnTheirRows) {
  test::Rig r;
  Plain(r.z);
  // Plain has the port on. Without one, StatusLines must clear TransmitEnabled besides drawing, so
  // calling it changes more than the screen.
  r.z.set.TncPortOn = 0;
  r.z.loop.TransmitEnabled = true;
  StatusLines(r.z);
  EXPECT_FALSE(r.z.loop.TransmitEnabled);
  EXPECT_EQ(r.z.io.screen().RowText(23), DeviceStatusText(r.z));
  EXPECT_EQ(Left(r.z.io.screen().RowText(24), 5), " xmt ");
}

TEST(SensorStatusRefresh, UpdatesOnlyADeviceLineAlreadyOnTheMap) {
  test::Rig r;
  Plain(r.z);
  r.z.ui.ScreenPage = Page::Map;
  Framebuffer& fb = r.z.io.screen();
  // The generation number tells whether anything was drawn: if it is the same afterwards, the
  // refresh left the screen alone.
  const uint64_t before = fb.Generation();
  SensorStatusRefresh(r.z);  // nothing on the row yet: an idle screen stays untouched
  EXPECT_EQ(fb.Generation(), before);
  // Puts the device line on row 23, without which a refresh on the map does nothing.
  StatusLines(r.z);
  r.z.set.JunkFilter = -1;
  SensorStatusRefresh(r.z);
  EXPECT_EQ(fb.RowText(23), DeviceStatusText(r.z));
  // Switched back so that the text due now differs from the JUNK line on the screen. Without this
  // change the old line would still equal the current text, and the final check would fail
  // although the refresh was rightly skipped.
  r.z.set.JunkFilter = 0;
  r.z.stn.HookedStn = 0;  // the box owns the row
  SensorStatusRefresh(r.z);
  EXPECT_NE(fb.RowText(23), DeviceStatusText(r.z));
}

}  // namespace
}  // namespace zorp
