#include "storage/configuration.h"

#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "base/settings.h"
#include "base/station_table.h"
#include "storage/setup_save.h"
#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::StorageRig;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Settings of the catalogue that the 61 lines do not carry.
bool NotInFile(std::string_view name) {
  for (const char* n : {"PrinterTarget", "NetMinimizeKey", "ProxRadius", "ProxMarkedOnly", "ProxAll", "PosFilter"})
    if (name == n) return true;
  return false;
}

// Every setting the file carries and every item it carries for nobody, as text.
std::string Snapshot(Zorp& z) {
  std::string s;
  for (const SettingDef& d : SettingCatalogue())
    if (!NotInFile(d.name)) s += std::string(d.name) + "=" + SettingText(z.set, d.name) + "\n";
  const ConfigState& c = z.cfg;
  s += "R10=" + c.Reserved10 + " S18=" + NumText(c.Spare18) + " S35=" + NumText(c.Spare35);
  for (double x : c.Reserved19) s += " R19=" + NumText(x);
  for (double x : c.Spare36) s += " S36=" + NumText(x);
  for (const std::string& p : z.sched.NamedPaths) s += "\nP=" + p;
  for (size_t k = 0; k < z.sched.AltNames.size(); ++k)
    s += "\nA=" + z.sched.AltNames[k] + NumText(z.sched.AltPercent[k]);
  for (int k = 3; k <= 9; ++k) {
    const SavedView& v = z.view.Preset[static_cast<size_t>(k)];
    s += "\nV=" + NumText(v.Lat) + NumText(v.Lon) + NumText(v.Range);
  }
  return s + "\nOWN=" + z.stn.Line(0) + "\nBCN=" + z.stn.BeaconList[0];
}

// Gives every numeric setting a distinct value that is not its default (fractions included, which a
// seven-digit print form would round) and every text a distinct text.
void Scramble(Zorp& z) {
  int n = 0;
  for (const SettingDef& d : SettingCatalogue()) {
    ++n;
    if (std::holds_alternative<double Settings::*>(d.field))
      SetSetting(z.set, d.name, std::to_string(n * 7 + 0.123456789));
    else SetSetting(z.set, d.name, "T" + std::to_string(n) + " x,y");
  }
  z.set.OffsetEW = 1500.25;  // within the offsets' range
  z.set.OffsetNS = -1999;
  z.cfg.Reserved10 = "kept";
  z.cfg.Spare18 = 3;
  z.cfg.Reserved19 = {1, -2, 3.5, 4, 5};
  z.cfg.Spare35 = 9;
  z.cfg.Spare36 = {7, 8, 9};
  z.sched.NamedPaths[0] = "XX VIA K1ABC,WIDE2-2";
  z.sched.AltNames = {"W1", "XX", "WW", "*"};
  z.sched.AltPercent = {60, 25, 15, 0};
  for (int k = 3; k <= 9; ++k) z.view.Preset[static_cast<size_t>(k)] = SavedView{40.5 + k, 70.25 + k, 1.5 * k};
}

TEST(Configuration, WrittenAndReadBackGivesIdenticalSettings) {
  StorageRig r;
  Zorp& z = r.rig.z;
  LoadDefaults(z);
  Scramble(z);
  // Reading brings the own line's time up to date in the zone read: make it current in that zone.
  z.set.FollowSystemZone = 0;
  z.set.TimeZone = -7;
  UpdateStamps(z);
  SetMid(z.stn.Line(0), 11, "@" + z.stn.ZuluStamp);
  z.cfg.FileName = "\\CFIG821.ZRP";
  WriteConfiguration(z);
  const std::string before = Snapshot(z);
  EXPECT_EQ(Lines(r.File("CFIG821.ZRP")).size(), 76u);

  LoadDefaults(z);
  ASSERT_NE(Snapshot(z), before);
  z.stn.Line(0) = std::string(80, ' ');
  z.trap.FileMissing = 0;
  ASSERT_EQ(ReadConfiguration(z, "\\CFIG821.ZRP"), ConfigResult::Read);
  EXPECT_EQ(z.trap.FileMissing, 0);
  // The own line's time columns are brought up to date on reading, as they were before writing.
  EXPECT_EQ(Snapshot(z), before);
}

TEST(Configuration, DefaultFileLayout) {
  StorageRig r;
  Zorp& z = r.rig.z;
  LoadDefaults(z);
  WriteConfiguration(z);
  const std::vector<std::string> l = Lines(r.File("CFIG821.ZRP"));
  ASSERT_EQ(l.size(), 76u);
  EXPECT_EQ(l[0], "N0CALL    @" + z.stn.ZuluStamp + "4230.00N/07130.00W-Own station");
  EXPECT_EQ(l[1], "N0CALL    Own beacon");
  EXPECT_EQ(l[2], "MAPLIST." + z.set.MapListName);
  EXPECT_EQ(l[3], "\"NONE\",\"TNC\"");
  EXPECT_EQ(l[6], "0,0,8192");
  EXPECT_EQ(l[7], " 1800 , Maximum seconds between packets");
  EXPECT_EQ(l[8], " VIA WIDE");
  EXPECT_EQ(l[9], "\"\",0");
  EXPECT_EQ(l[18], "0,0,0,0,0");
  EXPECT_EQ(l[24], "999,-99,99,99,0,1024");
  EXPECT_EQ(l[33], "ALL, CQ, QST, DOS");
  EXPECT_EQ(l[35], "0,1,15,0,0,0,0");
  EXPECT_EQ(l[36], "Avail1");
  EXPECT_EQ(l[37], "Avail2");
  EXPECT_EQ(l[38], "*");
  EXPECT_EQ(l[43], "NO VIA NONE");
  EXPECT_EQ(l[49], "WW VIA WIDE,WIDE");
  EXPECT_EQ(l[50], "\"\",100");
  EXPECT_EQ(l[54], "0,0,0");
  EXPECT_EQ(l[61], "Com1Device=/dev/ttyS0");
  EXPECT_EQ(l[64], "Com4Device=/dev/ttyUSB1");
  EXPECT_EQ(l[65], "FollowSystemZone=0");
  EXPECT_EQ(l[66], "KissTxDelay=");  // not set: nothing is sent to the TNC
  EXPECT_EQ(l[70], "KissDigipeat=0");
  EXPECT_EQ(l[71], "NetTransmit=0");
  EXPECT_EQ(l[72], "NetLogin=");
  EXPECT_EQ(l[73], "StationRows=101");
  EXPECT_EQ(l[74], "LogSpace=256");
  EXPECT_EQ(l[75], "DailySave=0");
}

// The settings beyond the classic 61 lines: port names as typed, the zone rule, and lines of a newer
// program kept; a classic file of 61 lines keeps the offset it sets.
TEST(Configuration, LaterLinesCarryPortNamesAndTheZoneRule) {
  StorageRig r;
  Zorp& z = r.rig.z;
  LoadDefaults(z);
  z.set.TNCport = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
  z.set.DevicePort = "tcp:[::1]:8001";
  z.set.Com3Device = "/dev/ttyACM0";
  z.set.FollowSystemZone = -1;
  z.set.LogSpace = 40;
  WriteConfiguration(z);
  EXPECT_EQ(r.files->modes["CFIG821.ZRP"], TextFile::Mode::Output);
  r.SetFile("CFIG821.ZRP", r.File("CFIG821.ZRP") + "SoundCardDelay=30\r\n");
  LoadDefaults(z);
  ASSERT_EQ(ReadConfiguration(z, "\\CFIG821.ZRP"), ConfigResult::Read);
  EXPECT_EQ(z.set.TNCport, "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0");
  EXPECT_EQ(z.set.DevicePort, "tcp:[::1]:8001");
  EXPECT_EQ(z.set.Com3Device, "/dev/ttyACM0");
  EXPECT_EQ(z.set.FollowSystemZone, -1);
  EXPECT_EQ(z.set.LogSpace, 40);
  WriteConfiguration(z);
  EXPECT_EQ(Lines(r.File("CFIG821.ZRP")).back(), "SoundCardDelay=30");

  std::vector<std::string> classic = Lines(r.File("CFIG821.ZRP"));
  classic.resize(61);
  std::string text;
  for (const std::string& line : classic) text += line + "\r\n";
  r.SetFile("CFIG821.ZRP", text);
  LoadDefaults(z);
  z.set.FollowSystemZone = -1;
  ASSERT_EQ(ReadConfiguration(z, "\\CFIG821.ZRP"), ConfigResult::Read);
  EXPECT_EQ(z.set.FollowSystemZone, 0);
  EXPECT_EQ(z.set.Com3Device, "/dev/ttyUSB0");
  EXPECT_EQ(z.set.LogSpace, 256);  // a file without the line: the default
}

// The KISS parameters and the feed's login come back from the file; a file holding a login is
// written for its owner's eyes only.
TEST(Configuration, KissAndFeedSettingsComeBackAndALoginKeepsTheFilePrivate) {
  StorageRig r;
  Zorp& z = r.rig.z;
  LoadDefaults(z);
  z.set.KissTxDelay = "30";
  z.set.KissSlotTime = "10";
  z.set.KissDigipeat = -1;
  z.set.NetTransmit = -1;
  z.set.NetLogin = "LOGIN {MYCALL} 12345 zorp";
  WriteConfiguration(z);
  EXPECT_EQ(r.files->modes["CFIG821.ZRP"], TextFile::Mode::PrivateOutput);
  LoadDefaults(z);
  ASSERT_EQ(ReadConfiguration(z, "\\CFIG821.ZRP"), ConfigResult::Read);
  EXPECT_EQ(z.set.KissTxDelay, "30");
  EXPECT_EQ(z.set.KissPersist, "");  // not set stays not set: nothing is sent for it
  EXPECT_EQ(z.set.KissSlotTime, "10");
  EXPECT_EQ(z.set.KissDigipeat, -1);
  EXPECT_EQ(z.set.NetTransmit, -1);
  EXPECT_EQ(z.set.NetLogin, "LOGIN {MYCALL} 12345 zorp");
}

TEST(Configuration, AShortOrDamagedFileKeepsTheDefaultsAfterTheBreak) {
  const struct {
    const char* name;
    int keepLines;        // lines of a full file that survive
    const char* damaged;  // replaces the line after them ("" = the file just ends)
  } cases[] = {{"ends after line 12", 12, ""}, {"line 13 lost items", 12, "-1"}, {"ends after line 30", 30, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorageRig r;
    Zorp& z = r.rig.z;
    LoadDefaults(z);
    Scramble(z);
    WriteConfiguration(z);
    std::vector<std::string> full = Lines(r.File("CFIG821.ZRP"));
    std::string cut;
    for (int i = 0; i < c.keepLines; ++i) cut += full[static_cast<size_t>(i)] + "\r\n";
    if (*c.damaged) cut += std::string(c.damaged) + "\r\n";
    r.files->content["CFIG821.ZRP"] = cut;
    const std::string scrambledDevicePort = z.set.DevicePort;
    const double scrambledCw = z.set.CwSpeed;

    LoadDefaults(z);
    ASSERT_EQ(ReadConfiguration(z, "\\CFIG821.ZRP"), ConfigResult::Read);
    EXPECT_EQ(z.trap.FileMissing, 62);
    EXPECT_EQ(z.set.DevicePort, scrambledDevicePort);  // line 11 was read
    if (*c.damaged) {
      EXPECT_EQ(z.set.WxDevice, -1);  // the items present on the broken line count
    }
    EXPECT_EQ(z.set.CwSpeed, c.keepLines < 22 ? 20 : scrambledCw);  // line 22
    EXPECT_EQ(z.sched.NamedPaths[5], "NO VIA NONE");
    EXPECT_EQ(z.tnc.MYCALL, "N0CALL");  // the own line is still brought up to date
    EXPECT_EQ(Mid(z.stn.Line(0), 11, 8), "@" + z.stn.ZuluStamp);
  }
}

TEST(Configuration, GarbageNeverThrowsAndOffsetsOutOfRangeAreCleared) {
  StorageRig r;
  Zorp& z = r.rig.z;
  LoadDefaults(z);
  WriteConfiguration(z);
  std::vector<std::string> l = Lines(r.File("CFIG821.ZRP"));
  l[3] = "\"COM1:";      // an unclosed quote
  l[6] = "x,\"y\",,";    // texts where numbers belong
  l[28] = "2500,-2001";  // offsets beyond 2000
  l[54] = "\x01\xff,\"\",9e999";
  std::string text;
  for (const std::string& s : l) text += s + "\r\n";
  r.files->content["CFIG821.ZRP"] = text;
  LoadDefaults(z);
  ASSERT_EQ(ReadConfiguration(z, "\\CFIG821.ZRP"), ConfigResult::Read);
  EXPECT_EQ(z.set.TNCport, "COM1:");
  EXPECT_EQ(z.set.ViewLat, 0);
  EXPECT_EQ(z.set.OffsetEW, 0);
  EXPECT_EQ(z.set.OffsetNS, 0);
}

TEST(Configuration, MissingFileChangesNothing) {
  StorageRig r;
  Zorp& z = r.rig.z;
  LoadDefaults(z);
  const std::string before = Snapshot(z);
  EXPECT_EQ(ReadConfiguration(z, "\\CFIG821.WX"), ConfigResult::Missing);
  EXPECT_EQ(Snapshot(z), before);
  EXPECT_EQ(z.cfg.FileName, "\\CFIG821.WX");  // SETUP-SAVE will write the file asked for
}

TEST(Configuration, LoadDefaultsReadsTheCharacterShapes) {
  StorageRig r;
  Zorp& z = r.rig.z;
  std::string table;
  for (int i = 0; i <= 36; ++i) table += "shape " + std::to_string(i) + "\r\n";
  r.files->content["SYSTEM\\CHARS.SYS"] = table;
  z.set.CwSpeed = 5;
  LoadDefaults(z);
  EXPECT_EQ(z.set.CwSpeed, 20);
  EXPECT_EQ(z.cfg.CharShapes[0], "shape 0");
  EXPECT_EQ(z.cfg.CharShapes[36], "shape 36");

  r.files->content["SYSTEM\\CHARS.SYS"] = "only\r\n";  // a short table keeps what it has
  LoadDefaults(z);
  EXPECT_EQ(z.cfg.CharShapes[0], "only");
  EXPECT_EQ(z.cfg.CharShapes[1], "");
}

TEST(SetupSave, ExtensionAnswers) {
  const struct {
    const char* typed;
    const char* file;  // the name remembered
    const char* disk;  // the file written
  } cases[] = {
      {"", "\\CFIG821.ZRP", "CFIG821.ZRP"},       {"/GPS", "\\CFIG821.GPS", "CFIG821.GPS"},
      {"/mob", "\\CFIG821.mob", "CFIG821.MOB"},   {"WX", "\\CFIG821.WX ", "CFIG821.WX"},
      {"HFLONG", "\\CFIG821.HFL", "CFIG821.HFL"}, {"/../x", "\\CFIG821.x  ", "CFIG821.X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    StorageRig r;
    Zorp& z = r.rig.z;
    LoadDefaults(z);
    z.cfg.FileName = "\\CFIG821.ZRP";
    r.Answer({c.typed});
    std::string notice;  // the prompt row while the file is written
    r.files->onOpen = [&] { notice = RTrim(r.Row(z.ui.ScreenRows - 2)); };
    SetupSave(z);
    EXPECT_EQ(z.cfg.FileName, c.file);
    EXPECT_TRUE(r.Has(c.disk));
    EXPECT_EQ(notice, " Saving Config to " + std::string(c.file) + "...");
    EXPECT_EQ(z.view.StartView.Range, z.set.ViewRange);
  }
}

}  // namespace
}  // namespace zorp
