/*
 * Runs the new user's set-up dialogue from scripted answers and checks the settings, own station
 * line and screen notices it leaves. The scripts pair a piece of a question's text with a reply,
 * so a reply is found by its question and not by its place in the list. NewUserSetup asks
 * everything in one call, so anything shown only for a while has to be caught by the watch hook
 * during that call. The remaining tests cover what follows the dialogue: the first known position
 * choosing the map list, and AskPeriods run alone with its minimums. Flags hold -1 for on and 0
 * for off.
 */
#include "storage/new_user_setup.h"

#include <gtest/gtest.h>

#include "base/station_table.h"
#include "decode/report.h"
#include "maps/map_fixture.h"
#include "maps/map_list.h"
#include "maps/map_view.h"
#include "storage/setup_answers.h"
#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::Reply;
using test::SetupAnswers;
using test::StorageRig;

// The port question has no scripted reply here, and the set-up ends on COM1:. The call and the
// one-letter answers are typed in small letters, which the set-up has to accept.
TEST(NewUserSetup, TncOnCom1WithAWeatherStationOnCom2) {
  StorageRig r;
  Zorp& z = r.rig.z;
  SetupAnswers answers(r.rig, {{"Radio CALLSIGN", "k1abc-9"},
                               {"TNC baud rate", "9600"},
                               {"Type of TNC", "kantronics"},
                               {"Time Zone", "-8"},
                               {"Other COMM port", "2"},
                               {"Type of device on COM2:", "w"},
                               {"RainGuage", ".2"},
                               {"Davis or Ultimeter", "d"},
                               {"With Barometer", "y"},
                               {"screen refresh period", "2"},
                               {"transmit period", "30"}});
  NewUserSetup(z);
  const Settings& s = z.set;
  EXPECT_EQ(Left(z.stn.Line(0), 9), "K1ABC-9  ");
  // The rest of the own line after the nine-column call: a zero position, the NewUser text and
  // blanks. With a seven-character ZuluStamp such as 221430z it fills the row: 9 + 2 + 7 + 18 + 8
  // + 36 = 80.
  EXPECT_EQ(Mid(z.stn.Line(0), 10), " @" + z.stn.ZuluStamp + "0000.00N/00000.00W/NewUser" + Spaces(36));
  EXPECT_EQ(RTrim(z.stn.BeaconList[0]), "K1ABC-9   " + z.stn.LocalStamp7 + ">" + z.stn.ZuluStamp + "NONE");
  EXPECT_EQ(z.tnc.MYCALL, "K1ABC-9");
  EXPECT_EQ(s.TNCport, "COM1:");
  EXPECT_EQ(s.TncPortOn, -1);
  EXPECT_EQ(s.TNCbaud, "9600");
  EXPECT_EQ(s.TNCtype, 3);
  EXPECT_EQ(s.HFband, 0);
  EXPECT_EQ(s.TimeZone, -8);
  EXPECT_EQ(s.DevicePort, "COM2:");
  EXPECT_EQ(s.WxDevice, -4);
  EXPECT_EQ(s.RainUnits, 127);
  EXPECT_EQ(s.DeviceBaud, "2400");
  EXPECT_EQ(s.SensorRefreshPeriod, 5);  // 2 s is below a weather station's minimum
  EXPECT_EQ(s.DevicePeriod, 30);
  EXPECT_EQ(z.sched.PosPeriod, 15);
  EXPECT_EQ(s.ViewRange, 8192);
  EXPECT_EQ(z.ui.ScreenPage, Page::Map);
}

// The kind of TNC decides the form of the port name. KISS puts kiss: before the port already
// chosen, while a network feed replaces it with net: and the server, its capitals kept. Two
// letters are needed to tell KISS from KANTRONICS, so Ki gives type 5 and K gives type 3.
TEST(NewUserSetup, KissAndNetworkFeedKindsPickTheirPortFormAndInitFile) {
  const struct {
    std::vector<Reply> replies;
    const char* port;
    double type;
    double portOn;
    // The {MYCALL} mark must be stored unexpanded, just as the operator typed it.
    const char* login = "";  // a feed's login, kept as typed
    double transmit = 0;
  } cases[] = {
      {{{"Enter TNC port", "3"}, {"Type of TNC", "kiss"}}, "kiss:COM3:", 5, -1},
      {{{"Enter TNC port", "1"}, {"Type of TNC", "Ki"}}, "kiss:COM1:", 5, -1},
      {{{"Enter TNC port", "1"}, {"Type of TNC", "k"}}, "COM1:", 3, -1},  // K alone is still KANTRONICS
      {{{"Enter TNC port", "1"},
        {"Type of TNC", "net feed"},
        {"Network feed server", "Feed.Example.net:7000"},
        {"Feed login", "LOGIN {MYCALL} 13579"},
        {"Transmit over the feed", "y"}},
       "net:Feed.Example.net:7000",
       6,
       -1,
       "LOGIN {MYCALL} 13579",
       -1},
      // A port named as a feed asks no server; the login and the transmit question stay.
      {{{"Enter TNC port", "net:feed.example.net:7000"},
        {"Type of TNC", "n"},
        {"Feed login", ""},
        {"Transmit over the feed", ""}},
       "net:feed.example.net:7000",
       6,
       -1},
      {{{"Enter TNC port", "1"}, {"Type of TNC", "n"}, {"Network feed server", ""}},
       "NONE",
       6,
       0},  // no server named: no TNC port
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    StorageRig r;
    Zorp& z = r.rig.z;
    std::vector<Reply> replies = {{"Radio CALLSIGN", "n0call"}};
    replies.insert(replies.end(), c.replies.begin(), c.replies.end());
    SetupAnswers answers(r.rig, replies);
    NewUserSetup(z);
    EXPECT_EQ(z.set.TNCport, c.port);
    EXPECT_EQ(z.set.TNCtype, c.type);
    // A feed without a server keeps its type 6, but the port becomes NONE and is switched off.
    EXPECT_EQ(z.set.TncPortOn, c.portOn);
    EXPECT_EQ(z.set.NetLogin, c.login);
    EXPECT_EQ(z.set.NetTransmit, c.transmit);
  }
}

// A two-letter call is refused and NOCALL takes its place. A zone typed as 12 ends like an empty
// answer, at the system's offset and following it, whereas -11 and 3 are stored and stop the
// following. Typing 0, the offset the system already has, goes on following.
TEST(NewUserSetup, ShortCallNoTncAndTimeZoneAnswers) {
  // The virtual clock knows no zone: the system's offset it reports is 0. The offset follows the
  // system unless another one is typed.
  const struct {
    const char* zone;
    double want;
    double follows;
  } cases[] = {{"", 0, -1}, {"12", 0, -1}, {"-11", -11, 0}, {"3", 3, 0}, {"0", 0, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zone);
    StorageRig r;
    Zorp& z = r.rig.z;
    SetupAnswers answers(r.rig,
                         {{"Radio CALLSIGN", "ab"}, {"Enter TNC port", "n"}, {"PC clock", "z"}, {"Time Zone", c.zone}});
    NewUserSetup(z);
    EXPECT_EQ(Left(z.stn.Line(0), 9), "NOCALL   ");
    EXPECT_EQ(z.set.TNCport, "NONE");
    EXPECT_EQ(z.set.TncPortOn, 0);
    EXPECT_FALSE(z.loop.TransmitEnabled);
    EXPECT_EQ(z.set.ClockIsUtc, -1);
    EXPECT_EQ(z.set.TimeZone, c.want);
    EXPECT_EQ(z.set.FollowSystemZone, c.follows);
    EXPECT_EQ(z.set.DevicePort, "NONE");
  }
}

TEST(NewUserSetup, TheSystemZoneIsTheDefaultOffset) {
  // Declared before the rig so that the zone is in force while the clock is set up and read, and
  // is put back only after the rig is gone.
  test::ScopedZone zone("America/Chicago");
  StorageRig r;
  r.rig.platform.virtualClock().FollowZone();
  SetupAnswers answers(r.rig, {{"Radio CALLSIGN", "n0call"}, {"Enter TNC port", "n"}});
  NewUserSetup(r.rig.z);
  EXPECT_EQ(r.rig.z.set.TimeZone, -6);  // December
  EXPECT_EQ(r.rig.z.set.FollowSystemZone, -1);
}

// Device paths and network forms are stored unchanged, and only the COM names are brought to the
// COM3: form. The by-id path is accepted although the rig lists just /dev/ttyUSB0, so a name need
// not belong to a device that is present.
TEST(NewUserSetup, PortNamesAreTakenAsTyped) {
  const struct {
    std::vector<std::string_view> typed;  // the answers to the TNC port question
    const char* stored;
  } cases[] = {
      {{"/dev/ttyUSB0"}, "/dev/ttyUSB0"},
      {{"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"}, "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
      {{"tcp:127.0.0.1:8001"}, "tcp:127.0.0.1:8001"},
      {{"pty"}, "pty"},
      {{"sim:"}, "sim:"},
      {{"kiss:tcp:localhost:8001"}, "kiss:tcp:localhost:8001"},
      {{"net:feed.example.net:7000"}, "net:feed.example.net:7000"},
      {{"com3"}, "COM3:"},
      {{""}, "COM1:"},
      {{"tcp:nohost", "printer", "2"}, "COM2:"},  // asked again until it names a port
      {{"x", "y", "z"}, "COM1:"},                 // three wrong answers take the offered port
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    StorageRig r;
    r.rig.platform.serialDevices = {"/dev/ttyUSB0"};
    std::vector<Reply> replies = {{"Radio CALLSIGN", "n0call"}, {"Other COMM port", "n"}};
    // Several replies to the same question are used in the order they are added, one for each time
    // it is asked.
    for (std::string_view typed : c.typed) replies.push_back({"Enter TNC port", std::string(typed)});
    SetupAnswers answers(r.rig, replies);
    NewUserSetup(r.rig.z);
    EXPECT_EQ(r.rig.z.set.TNCport, c.stored);
    EXPECT_EQ(r.rig.z.set.TncPortOn, -1);
  }
}

TEST(NewUserSetup, TheQuestionShowsTheChoicesAndTheDevicesPresent) {
  StorageRig r;
  r.rig.platform.serialDevices = {"/dev/serial/by-id/usb-FTDI-if00-port0", "/dev/ttyUSB0"};
  std::string shown;
  // Fixed because the hook below reads rows 21 to 23 by number; with 25 rows the question stands
  // on row 23.
  r.rig.z.ui.ScreenRows = 25;
  SetupAnswers answers(r.rig, {{"Radio CALLSIGN", "n0call"}, {"Enter TNC port", "n"}, {"Other COMM port", "n"}});
  // Look at the screen while the port question waits: the keys for it are not there yet.
  answers.watch = [&] {
    // Taken once, at the first wait with the question on screen. Without the test for an empty
    // string a later wait would overwrite the picture.
    if (shown.empty() && Instr(r.Row(23), "Enter TNC port") > 0)
      shown = r.Row(21) + "\n" + r.Row(22) + "\n" + r.Row(23);
  };
  NewUserSetup(r.rig.z);
  // Rows are compared at their full 80 columns, so remains of older text to the right would show
  // up as a difference.
  EXPECT_EQ(shown, PadTo(" Ports: 1-4 (COM1-4), None, a device (/dev/ttyUSB0), tcp:host:port, pty, sim:", 80) + "\n" +
                       PadTo(" Serial devices now: /dev/serial/by-id/usb-FTDI-if00-port0, /dev/ttyUSB0", 80) + "\n" +
                       PadTo(" Enter TNC port [1]? _", 80));
}

// Ports conflict when both names lead to one device, whatever their spelling: COM1 is /dev/ttyS0,
// and the tcp names match without regard to case. The pairs 1/3 and 2/4 conflict too when both are
// given as COM numbers, but /dev/ttyS0 with 3 does not.
TEST(NewUserSetup, DeviceConflictsOnLinuxAreTheSameDeviceNamedTwice) {
  const struct {
    const char* tnc;
    const char* device;
    const char* conflict;  // "" when the device is taken
    bool warning;
  } cases[] = {
      {"/dev/ttyUSB0", "/dev/ttyUSB0", "*** COMM PORT CONFLICT: /dev/ttyUSB0 is the TNC port. GPS/WX/DF IGNORED!",
       false},
      {"1", "/dev/ttyS0", "*** COMM PORT CONFLICT: /dev/ttyS0 is the TNC port. GPS/WX/DF IGNORED!", false},
      {"tcp:localhost:8001", "TCP:LOCALHOST:8001",
       "*** COMM PORT CONFLICT: TCP:LOCALHOST:8001 is the TNC port. GPS/WX/DF IGNORED!", false},
      {"/dev/ttyUSB0", "/dev/ttyUSB1", "", false},
      {"/dev/ttyS0", "3", "", false},  // COM3 is /dev/ttyUSB0 here: no interrupt to share
      {"pty", "pty", "", false},       // two pseudo-terminals are two devices
      {"1", "3", "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!", true},
      {"2", "4", "*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tnc) + " / " + c.device);
    StorageRig r;
    Zorp& z = r.rig.z;
    std::string notice;
    std::vector<Reply> replies = {
        {"Radio CALLSIGN", "n0call"}, {"Enter TNC port", c.tnc}, {"Other COMM port", c.device}};
    // A refused port is not asked about its device, so a reply is scripted only where the question
    // is expected.
    if (!*c.conflict) replies.push_back({"Type of device", "gps"});
    SetupAnswers answers(r.rig, replies);
    answers.watch = [&] {
      const std::string row = RTrim(r.Row(z.ui.ScreenRows - 2));
      // Picked up while the set-up waits, since later questions may write over this row before it
      // returns.
      if (Instr(row, "CONFLICT") > 0) notice = Trim(row);
    };
    NewUserSetup(z);
    EXPECT_EQ(notice, c.conflict);
    EXPECT_EQ(answers.Times("Type of device"), *c.conflict ? 0 : 1);  // a port taken asks nothing of its device
    EXPECT_EQ(z.set.GpsDevice, *c.conflict ? 0 : -1);
    // Only the number 3 changes its form when stored; the other accepted names stay as typed.
    const std::string taken = *c.conflict ? "NONE" : c.device[0] == '3' ? "COM3:" : c.device;
    EXPECT_EQ(z.set.DevicePort, taken);
    EXPECT_EQ(Instr(r.Row(z.ui.ScreenRows - 1), "WARNING!") > 0, c.warning);
  }
}

// The warning does not depend on a conflict: 1/4 is accepted and still warns, while 2/2 is refused
// without a warning.
TEST(NewUserSetup, PortConflictsAndTheHighPortWarning) {
  const struct {
    const char* tnc;
    const char* device;
    bool conflict;
  } cases[] = {{"1", "3", true}, {"2", "2", true}, {"4", "2", true}, {"1", "4", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tnc) + "/" + c.device);
    StorageRig r;
    Zorp& z = r.rig.z;
    std::vector<Reply> replies = {
        {"Radio CALLSIGN", "n0call"}, {"Enter TNC port", c.tnc}, {"Other COMM port", c.device}};
    if (!c.conflict) replies.push_back({"Type of device", "gps"});
    SetupAnswers answers(r.rig, replies);
    const double start = z.io.clock().Elapsed();
    NewUserSetup(z);
    EXPECT_EQ(z.set.DevicePort, c.conflict ? "NONE" : "COM4:");
    EXPECT_EQ(z.set.GpsDevice, c.conflict ? 0 : -1);
    // Comparing text is enough here because the ports are single digits: "3" and "4" sort after
    // "2".
    const bool high = std::string(c.tnc) > "2" || std::string(c.device) > "2";
    EXPECT_EQ(RTrim(r.Row(z.ui.ScreenRows - 1)),
              high ? "WARNING!  COM3/4 MUST use the same interrupts as 1/2 for this to work!!!!!!" : "");
    EXPECT_GE(z.io.clock().Elapsed() - start, 4);  // the two pauses after the cues
    EXPECT_FALSE(r.rig.platform.tones().empty());
  }
}

// A new station abroad gives its position at the QTH prompt: the set-up ends with the list that maps
// that place, and the map on screen and the status line show it. Later positions change nothing.
TEST(NewUserSetup, TheOwnPositionOnceKnownChoosesTheMapList) {
  // The rig owns the files through its unique_ptr. This plain pointer is kept to fill them in, and
  // is valid only as long as the rig lives.
  auto* files = new test::ListedFiles;
  test::Rig r(test::TestStart(), std::unique_ptr<Files>(files));
  Zorp& z = r.z;
  files->content["MAPLISTS\\MAPLIST.USA"] =
      "39.5,lat\r\n98,lon\r\n1024,range\r\n1,maps\r\n* BEGIN *\r\nUSA,38.5,97,2000\r\nNE,42,72,300\r\n";
  files->content["MAPLISTS\\MAPLIST.EUR"] =
      "50,lat\r\n-10,lon\r\n1024,range\r\n2,maps\r\n* BEGIN *\r\nEUROPE,52,-10,1900\r\nMUNICH,48.14,-11.58,60\r\n";
  for (const char* map : {"USA", "NE", "EUROPE", "MUNICH"})
    files->content["MAPS\\" + std::string(map) + ".MAP"] =
        "50,\r\n-10,\r\n10,\r\n0,\r\n0,\r\n0,\r\n0,\r\nLineFormat\r\n";
  z.stn.Line(0) = Line80("N0CALL    @221930z0000.00N/00000.00W/NewUser");
  z.ui.ScreenPage = Page::Map;
  // Marks the own position as still wanted. The first stored position clears it, and that is the
  // one which may choose a list.
  z.view.AskForQTH = true;
  LoadMapList(z);
  Redraw(z);
  // Delivers a position report as the own station, which is number 0. PositionReady is set afresh
  // for each report.
  const auto own = [&](const char* position) {
    z.stn.CurStn = 0;
    z.rx.NewLine = Line80("N0CALL    @221930z" + std::string(position) + "/NewUser");
    z.rx.PositionReady = true;
    StorePosition(z);
  };
  own("4808.40N/01134.80E");
  // 4808.40N is 48 + 8.40/60 = 48.14 and 01134.80E is 11 + 34.80/60 = 11.58. East counts as
  // negative in the lists, so this is the MUNICH entry, 48.14,-11.58, found only in the EUR list.
  EXPECT_FALSE(z.view.AskForQTH);
  EXPECT_EQ(z.set.MapListName, "EUR");
  EXPECT_FLOAT_EQ(z.set.ViewLat, 39.5);  // the view stays where the operator has it
  // Changing the list has to redraw as well: the view has not moved, yet the slot in use now holds
  // a map of the new list.
  EXPECT_EQ(z.maps.Slots[static_cast<size_t>(z.maps.CurSlot)].SlotFile, "EUROPE.MAP");  // redrawn
  bool shown = false;
  for (int row = 1; row <= z.ui.ScreenRows; ++row)
    shown |= z.io.screen().RowText(row).find("|EUR") != std::string::npos;
  EXPECT_TRUE(shown);
  // The set-up is over: a move back to the USA keeps the list.
  own("4200.00N/07200.00W");
  // 42 north, 72 west is the centre of the NE map in the USA list, so a choice made on each report
  // would have gone back to it.
  EXPECT_EQ(z.set.MapListName, "EUR");
}

TEST(AskPeriods, MinimumsAndTheRestartedSchedule) {
  StorageRig r;
  Zorp& z = r.rig.z;
  // With a direction finder the refresh may go down to 1 s, so 0 becomes 1; the weather station in
  // the first test is held to 5.
  z.set.DfDevice = -1;
  // A value the set-up would not give by itself, so a restarted schedule can be told from one left
  // alone.
  z.sched.PosPeriod = 99;
  {
    SetupAnswers answers(r.rig, {{"screen refresh period", "0"}, {"transmit period", "5"}});
    AskPeriods(z);
  }
  EXPECT_EQ(z.set.SensorRefreshPeriod, 1);
  EXPECT_EQ(z.set.DevicePeriod, 10);
  // The 5 s typed for transmitting was raised to 10, and the schedule restarts at half of that, as
  // 30 gave 15 in the first test.
  EXPECT_EQ(z.sched.PosPeriod, 5);

  z.sched.PosPeriod = 99;
  {
    // empty replies keep the values and the schedule
    SetupAnswers answers(r.rig, {{"screen refresh period", ""}, {"transmit period", ""}});
    AskPeriods(z);
  }
  EXPECT_EQ(z.set.SensorRefreshPeriod, 1);
  EXPECT_EQ(z.set.DevicePeriod, 10);
  // Had an empty reply restarted the schedule, this would be 5 again.
  EXPECT_EQ(z.sched.PosPeriod, 99);
}

}  // namespace
}  // namespace zorp
