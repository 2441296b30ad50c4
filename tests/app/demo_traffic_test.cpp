// The shipped demo traffic, checked with the program's own receiver: an hour and a bit of it played
// by the simulated TNC on the virtual clock, every line through reception and storing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "base/station_table.h"
#include "base/text.h"
#include "decode/reception.h"
#include "decode/report.h"
#include "link/sim_tnc.h"
#include "platform/linux_files.h"
#include "shell/main_loop.h"
#include "test_rig.h"
#include "transmit/tnc.h"

namespace zorp {
namespace {

const std::string kData = std::string(ZORP_TEST_DIR) + "/../data";

struct DemoRig : test::Rig {
  DemoRig() : test::Rig(test::TestStart(), std::make_unique<LinuxFiles>(Home(), std::vector<std::string>{kData})) {
    z.stn.Line(0) = Line80("N0CALL    @221930z3838.22N/09017.10W-Demo");
    platform.slice = 0.25;
    UpdateStamps(z);
  }
  static std::string Home() {
    const auto dir = std::filesystem::temp_directory_path() / "zorp-demo-traffic-test";
    std::filesystem::create_directories(dir);
    return dir.string();
  }
};

TEST(DemoTraffic, TheShippedFileReadsCleanlyAndRunsAnHour) {
  const SimTraffic t = [] {
    LinuxFiles files(DemoRig::Home(), {kData});
    auto in = files.Open("DEMO\\TRAFFIC.SIM", TextFile::Mode::Input);
    return ParseSimTraffic(in->ReadAll());
  }();
  EXPECT_EQ(t.skipped, 0);
  EXPECT_GE(t.loop, 3600);
  EXPECT_GT(t.events.size(), 400u);
}

TEST(DemoTraffic, EveryLineDecodesAndTheStationsAreInTheMetro) {
  DemoRig r;
  r.z.tnc.Port1 = r.platform.OpenPort("sim:", 4800);
  std::map<std::string, int> labels;
  std::set<std::string> rejected;
  int lines = 0;
  const double end = 3590;  // the whole pass
  while (r.platform.clock().Elapsed() < end) {
    r.platform.Idle();
    while (r.z.tnc.Port1->Waiting() > 0 || r.z.tnc.TNCbuffer.find('\r') != std::string::npos) {
      std::string line = ReadTncLine(r.z, 1.0);
      std::erase(line, '\n');
      if (line.empty()) continue;
      ++lines;
      r.z.stn.CurStn = -1;
      DoRcvPkt(r.z, line);
      const std::string label = r.z.rx.UpdateLabel;
      ++labels[label];
      for (const char* bad : {"No>:", "Hdr?", "To?", "Long", ">>>*", "GFL*", "DUP:", "Kld:", "Kll:"})
        if (label == bad) rejected.insert(label + " " + line);
      if (r.z.rx.PositionReady) StorePosition(r.z);
    }
  }
  EXPECT_TRUE(rejected.empty()) << *rejected.begin();
  EXPECT_GT(lines, 400);
  // Each form was decoded by its decoder.
  for (const char* label : {"Pos:", "GdSq", "New:", "STA:"}) EXPECT_GT(labels[label], 0) << label;

  // Every station and object has a position around St. Louis.
  std::set<std::string> calls;
  for (int row = 1; row <= r.z.stn.StnCount; ++row) {
    const std::string& l = r.z.stn.Line(row);
    double lat = 0, lon = 0;
    ReadPosition(Mid(l, 19, 18), lat, lon);
    EXPECT_NEAR(lat, 38.63, 0.6) << l;
    EXPECT_NEAR(lon, 90.2, 0.9) << l;
    calls.insert(RTrim(Left(l, 9)));
  }
  EXPECT_GE(r.z.stn.StnCount, 35);
  for (const char* call : {"N0DIGI-1", "N0CLWX", "N0MICE-9", "N0TREK-7", "N0DRIV-9", "TSTORM1", "LEADRUNR", "FINISH",
                           "AIDSTA2", "N0GRID", "N0TELM"})
    EXPECT_TRUE(calls.count(call)) << call;
  // The Mic-E reports went through the Mic-E decoder, in both of its forms.
  FindStation(r.z, PadTo("N0MICE-9", 9));
  EXPECT_NE(Instr(r.z.stn.Line(r.z.stn.CurStn), "/Mic-E/M"), 0);
  FindStation(r.z, PadTo("N0TREK-7", 9));
  EXPECT_NE(Instr(r.z.stn.Line(r.z.stn.CurStn), "/TH-D7/M"), 0);
  // The weather station kept its weather, the area object its shape, the killed object its mark.
  FindStation(r.z, PadTo("N0CLWX", 9));
  const std::string wx = r.z.stn.Line(r.z.stn.CurStn);
  EXPECT_EQ(At(wx, 37), '_');
  EXPECT_EQ(At(wx, 45), 'g') << wx;
  FindStation(r.z, PadTo("TSTORM1", 9));
  const std::string storm = r.z.stn.Line(r.z.stn.CurStn);
  EXPECT_EQ(Mid(storm, 27, 1) + Mid(storm, 37, 1), "\\l") << storm;
  FindStation(r.z, PadTo("AIDSTA2", 9));
  EXPECT_EQ(At(r.z.stn.Line(r.z.stn.CurStn), 11), '-');
}

}  // namespace
}  // namespace zorp
