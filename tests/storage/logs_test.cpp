/*
 * Checks how track rows and traffic lines are saved to files and how saved or remembered rows are
 * replayed on the map, on a rig with in-memory files, queued keys and a screen that can be read
 * back. A test sets fields of the program state, calls one entry point and compares file contents,
 * counts and screen rows. On/off settings hold -1 for on and 0 for off. The replay tests must
 * queue their answers and keys before the call, because the replay runs to its end inside it; an
 * idle hook records the lines as they pass.
 */
#include "storage/logs.h"

#include <gtest/gtest.h>

#include "storage/replay.h"
#include "storage/storage_rig.h"
#include "storage/track_history.h"

namespace zorp {
namespace {

using test::StorageRig;

// Rows count from 1, so slot 0 is left alone. Rows past n keep what an earlier fill put there;
// only TrackCount tells which rows are in use.
void FillTracks(Zorp& z, int n) {
  for (int i = 1; i <= n; ++i) z.rep.TrackRows[static_cast<size_t>(i)] = StorageRig::Line("T" + std::to_string(i));
  z.rep.TrackCount = n;
}

TEST(TrackHistory, LoggingWritesAndEmptiesTheMemory) {
  StorageRig r;
  Zorp& z = r.rig.z;
  z.set.LogOn = -1;
  FillTracks(z, 3);
  SaveHistory(z, false);
  // The rows go out in memory order, without trailing blanks and with CRLF ends, to a file named
  // after LocalStamp.
  EXPECT_EQ(r.File("HSTS\\TK" + z.stn.LocalStamp + ".HST"), "T1\r\nT2\r\nT3\r\n");
  EXPECT_EQ(z.rep.TrackCount, 0);
  EXPECT_EQ(RTrim(r.Row(z.ui.ScreenRows - 2)), Spaces(24) + " Saving TK" + z.stn.LocalStamp);
}

TEST(TrackHistory, WithoutLoggingOnlyAFullMemoryForgetsItsOldestRows) {
  StorageRig r;
  Zorp& z = r.rig.z;
  FillTracks(z, 159);
  SaveHistory(z, false);
  EXPECT_TRUE(r.files->content.empty());
  // The oldest ten rows go and the rest move down: 159 - 10 = 149, so T11 lands in row 1 and T159
  // in row 149.
  EXPECT_EQ(z.rep.TrackCount, 149);
  EXPECT_EQ(RTrim(z.rep.TrackRows[1]), "T11");
  EXPECT_EQ(RTrim(z.rep.TrackRows[149]), "T159");

  // A save of a picture (a quit, a sharing master) with a memory that is not full keeps every row.
  FillTracks(z, 5);
  SaveHistory(z, false);
  EXPECT_EQ(z.rep.TrackCount, 5);
}

TEST(TrackHistory, MissingDirectoryKeepsTheMemory) {
  StorageRig r;
  Zorp& z = r.rig.z;
  r.files->missingDirs = {"HSTS", "LOGS"};
  FillTracks(z, 4);
  z.stn.TrafficCount = 1;
  SaveHistory(z, true);
  SaveLog(z, true);
  // Even a forced save must not empty the memory when nothing was written, or the four rows would
  // be lost.
  EXPECT_EQ(z.rep.TrackCount, 4);
  EXPECT_TRUE(r.files->content.empty());
  EXPECT_EQ(z.stn.LastLoggedTraffic, "");
}

TEST(TrafficLog, ForcedOrLoggingWritesTheTrafficList) {
  StorageRig r;
  Zorp& z = r.rig.z;
  z.stn.TrafficCount = 2;
  z.stn.TrafficList[1] = StorageRig::Line("first");
  z.stn.TrafficList[2] = StorageRig::Line("second");
  SaveLog(z, false);
  EXPECT_TRUE(r.files->content.empty());
  SaveLog(z, true);
  EXPECT_EQ(r.File("LOGS\\BL" + z.stn.LocalStamp + ".LOG"), "first\r\nsecond\r\n");
  // The marker for what was last logged is row 1 of the list, not the last row written.
  EXPECT_EQ(RTrim(z.stn.LastLoggedTraffic), "first");
}

TEST(PrintMenu, KeysToggleAndSetTheMask) {
  // A key may add or take away a bit, or set the whole mask. PP cancels itself, N clears, Z leaves
  // 9 alone, and the seven letters of BMOSTWP fill the seven low bits, 127. From 9, AB ends at 22
  // (16 + 4 + 2), so the 8 of the starting mask does not survive A and B.
  const struct {
    double start;
    const char* keys;
    double mask;
  } cases[] = {{0, "AW", 55}, {9, "N", 0}, {9, "PP", 9}, {0, "BMOSTWP", 127}, {9, "AB", 22}, {9, "Z", 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    StorageRig r;
    Zorp& z = r.rig.z;
    z.set.PrintMask = c.start;
    for (const char* k = c.keys; *k; ++k) {
      r.rig.platform.PushKey(std::string(1, *k));
      // One call takes one key, so the mask carries over from key to key within a case.
      PrintMenu(z);
    }
    EXPECT_EQ(z.set.PrintMask, c.mask);
  }
}

// Replay: keys typed at the call prompt, then the replay keys queued one per shown line.
struct ReplayRig : StorageRig {
  ReplayRig() {
    // Runs whenever the program idles. A row is recorded only when it is not blank and differs
    // from the one before, so two equal lines in a row would count once.
    rig.platform.onIdle = [this] {
      const std::string bottom = RTrim(Row(rig.z.ui.ScreenRows));
      if (!bottom.empty() && bottom != last) shown.push_back(last = bottom);
    };
  }
  std::vector<std::string> shown;  // the bottom row each time it changed
  std::string last;
};

TEST(Replay, TrackMemoryFollowsOneCallPrefixAndRestoresTheMap) {
  ReplayRig r;
  Zorp& z = r.rig.z;
  const char* rows[] = {"W1AW      @221925z4140.00N/07240.00W>a", "K1ABC     @221926z4141.00N/07241.00W>b",
                        "W2XYZ     @221927z4142.00N/07242.00W>c", "W1AW      @221928z4143.00N/07243.00W>d"};
  z.rep.TrackCount = 4;
  for (int i = 0; i < 4; ++i) z.rep.TrackRows[static_cast<size_t>(i + 1)] = StorageRig::Line(rows[i]);
  // Values the replay has to put back afterwards, as the checks on the view and on dead reckoning
  // show.
  z.set.ViewLat = 10;
  z.set.ViewLon = 20;
  z.set.DeadReckoning = -1;
  r.Answer({"w"});
  ReplayTrackMemory(z);
  std::vector<std::string> replayed;
  for (const std::string& s : r.shown)
    if (s.find("@2219") != std::string::npos) replayed.push_back(s);
  EXPECT_EQ(replayed, (std::vector<std::string>{rows[0], rows[2], rows[3]}));  // the newest row too
  // The answer was typed as a small w; it is kept in capitals and matches as a prefix, so W1AW and
  // W2XYZ play and K1ABC is passed over.
  EXPECT_EQ(z.store.ReplayCall, "W");
  EXPECT_EQ(z.set.ViewLat, 10);
  EXPECT_EQ(z.set.ViewLon, 20);
  EXPECT_EQ(z.set.DeadReckoning, -1);
  EXPECT_EQ(z.ui.ScreenPage, Page::Map);
}

TEST(Replay, BackupFilePlaysOnlyItsStationLines) {
  ReplayRig r;
  Zorp& z = r.rig.z;
  r.files->content["BAKS\\OLD.BK"] =
      "c, 1 , 2 , 3 \r\nl,N0CALL beacon\r\nd,path\r\n"
      "p,W1AW      @221925z4140.00N/07240.00W>one\r\n"
      "p,K1ABC     1234567@221926z4141.00N/07241.00W>older layout\r\n"
      "a,traffic ends the replay\r\np,W9ZZZ     @221927z4142.00N/07242.00W>never\r\n";
  // The file name, then an empty call for all stations.
  r.Answer({"old.bk", ""});
  StartReplay(z);
  std::vector<std::string> replayed;
  for (const std::string& s : r.shown)
    if (s.find("@2219") != std::string::npos) replayed.push_back(s);
  // Only the p lines come through, without their tag. The older layout's seven digits before the @
  // are cut out, and the a line stops the replay before W9ZZZ.
  EXPECT_EQ(replayed, (std::vector<std::string>{"W1AW      @221925z4140.00N/07240.00W>one",
                                                "K1ABC     @221926z4141.00N/07241.00W>older layout"}));
  EXPECT_TRUE(z.store.ReplayFromBackup);
  EXPECT_EQ(z.store.LastReplayFile, "OLD.BK");
  EXPECT_EQ(z.ui.FileName, "BAKS\\OLD.BK");
  EXPECT_FALSE(z.store.ReplayFile);
}

TEST(Replay, HistoryFileKeysAndQuit) {
  ReplayRig r;
  Zorp& z = r.rig.z;
  std::string f;
  for (int i = 0; i < 50; ++i) f += "W1AW      @221925z4140.00N/07240.00W>n" + std::to_string(i) + "\r\n";
  r.files->content["HSTS\\TK221430.HST"] = f;
  z.store.LastReplayFile = "TK221430";
  r.Answer({"", ""});  // the offered file, every station
  for (const char* k : {"F", "D", "C", "S", "Q"}) r.rig.platform.PushKey(k);
  const bool dots = z.maps.DotsOnly;
  StartReplay(z);
  EXPECT_EQ(z.ui.FileName, "HSTS\\TK221430.HST");
  EXPECT_EQ(z.store.ReplayDelay, 1.6);
  EXPECT_FALSE(z.maps.ShowCalls);
  EXPECT_EQ(z.maps.DotsOnly, dots);  // restored at the end
  std::vector<std::string> replayed;
  // Column 37, counted from 1, is the > after the position: 10 for the call, 8 for the time, 18
  // for the position.
  for (const std::string& s : r.shown)
    if (s.find("@2219") != std::string::npos) replayed.push_back(Mid(s, 37));
  // One line per key: the fifth, shown as Q is read, ends the replay without a wait.
  EXPECT_EQ(replayed, (std::vector<std::string>{">n0", ">n1", ">n2", ">n3"}));
}

TEST(Replay, RefusedWhileTheNmeaLogIsOpenAndOnAMissingFile) {
  for (bool nmea : {true, false}) {
    SCOPED_TRACE(nmea);
    StorageRig r;
    Zorp& z = r.rig.z;
    z.gps.NmeaLogOn = nmea;
    r.Answer({"NOSUCH"});
    StartReplay(z);
    // An open NMEA log is refused before the file matters; with it closed, the missing file gives
    // the error. Neither case leaves a replay file open.
    EXPECT_EQ(RTrim(r.Row(z.ui.ScreenRows - 2)), nmea ? " Close NMEA LOG first." : " FILE ERROR!");
    EXPECT_FALSE(z.store.ReplayFile);
  }
}

}  // namespace
}  // namespace zorp
