/*
 * Exercises saving, loading and appending of backups, and the menu and sharing paths that lead to
 * them, on a rig whose disk is a map from file name to text. A test fills the station and message
 * tables, usually with Picture, puts a name in z.ui.FileName, runs the operation, and then
 * compares the file text or the tables. The name is an input and an output: a load completes it
 * with directory and extension and leaves the full form there. Typed answers and keys have to be
 * queued before the call that consumes them.
 */
#include "storage/backup.h"

#include <gtest/gtest.h>

#include "storage/file_menu.h"
#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::StorageRig;

// A small heard picture: two stations with paths and histories, traffic, one outgoing and one
// incoming message line, a few ring lines.
void Picture(Zorp& z) {
  StationTable& t = z.stn;
  t.StnCount = 2;
  t.Line(1) = StorageRig::Line("W1AW      @221925z4140.00N/07240.00W-Hello");
  // The "+" in column 11 is what a same-station reload turns into "*", so this row is the one that
  // does not come back identical.
  t.Line(2) = StorageRig::Line("OBJ1      +221926z4141.00N/07241.00W-Own object");
  t.Path(1) = PadTo("W1AW>ZORP,WIDE2-2", 50);
  t.Path(2) = PadTo("N0CALL>ZORP", 50);
  // Histories start at slot 0 for the own station, while heard stations start at 1. Two stations
  // therefore give three "n" lines in the file.
  t.Hist(0) = PadTo("0own", 23);
  t.Hist(1) = PadTo("1abc", 23);
  t.Hist(2) = PadTo("2def", 23);
  // The count covers heard beacons only. Slot 0 holds the own beacon, which is saved as the first
  // "l" line, so a count of 1 gives two lines.
  t.BeaconCount = 1;
  t.BeaconList[1] = StorageRig::Line("W1AW      beacon text");
  t.TrafficCount = 2;
  t.TrafficList[1] = StorageRig::Line("traffic one");
  t.TrafficList[2] = StorageRig::Line("traffic two");
  z.msg.MsgOutCount = 1;
  z.msg.MsgOut[1] = "To W1AW     :hello{1";
  z.msg.MsgInCount = 1;
  z.msg.MsgIn[1] = "W1AW     :hi back{7";
  z.msg.TrafList[0] = StorageRig::Line("ring slot 1");
  z.msg.TrafList[1] = StorageRig::Line("ring slot 2");
  // The array index is one less than the slot number: index 39 is slot 40, the last before the
  // ring wraps to slot 1.
  z.msg.TrafList[39] = StorageRig::Line("ring slot 40");
  z.msg.TrafPointer = 1;  // slot 1 is the newest: slot 2 is the oldest
  z.set.ViewLat = 42.25;
  z.set.ViewLon = 71.5;
  z.set.ViewRange = 64;
}

// The whole text is compared, so section order, line ends and the removal of padding are all fixed
// here. Paths come before positions, which matters to the loader: a "d" line is read before the
// "p" line of its station.
TEST(Backup, SavedSectionsInOrder) {
  StorageRig r;
  Zorp& z = r.rig.z;
  Picture(z);
  z.ui.FileName = "BAKS\\BACKUP.BK";
  SaveBackup(z, false);
  const std::string f = r.File("BAKS\\BACKUP.BK");
  std::string want =
      "c, 42.25 , 71.5 , 64 \r\n"
      "l,N0CALL    Own beacon\r\nl,W1AW      beacon text\r\n"
      "d,W1AW>ZORP,WIDE2-2\r\nd,N0CALL>ZORP\r\n"
      "s,To W1AW     :hello{1\r\n"
      "t,W1AW     :hi back{7\r\n"
      "p,W1AW      @221925z4140.00N/07240.00W-Hello\r\n"
      "p,OBJ1      +221926z4141.00N/07241.00W-Own object\r\n"
      "a,traffic one\r\na,traffic two\r\n"
      "r,ring slot 2\r\n";
  // Empty slots are written too. From slot 2 the ring gives 1 filled line, 37 empty ones (3 to
  // 39), then slots 40 and 1: 40 lines in all, oldest first.
  for (int k = 3; k <= 39; ++k) want += "r,\r\n";
  // An "n" line is the name padded to nine columns followed by the history text, so "W1AW" takes
  // five blanks before "1abc".
  want +=
      "r,ring slot 40\r\nr,ring slot 1\r\n"
      "n,N0CALL   0own\r\nn,W1AW     1abc\r\nn,OBJ1     2def\r\n";
  EXPECT_EQ(f, want);
  EXPECT_EQ(RTrim(r.Row(z.ui.ScreenRows - 2)), "  SAVING BAKS\\BACKUP.BK");
  EXPECT_FALSE(r.rig.platform.tones().empty());  // cue 2
}

TEST(Backup, SameStationReloadRestoresEverything) {
  StorageRig r;
  Zorp& z = r.rig.z;
  Picture(z);
  z.ui.FileName = "BAKS\\BACKUP.BK";
  SaveBackup(z, false);
  // Both tables are copied before the reload, which writes into the same tables the results are
  // compared with.
  const StationTable saved = z.stn;
  const MsgState savedMsg = z.msg;

  // Zero counts are enough to make the table empty for the loader, although the old rows are still
  // in place.
  z.stn.StnCount = 0;
  z.stn.BeaconCount = 0;
  z.msg.MsgOutCount = z.msg.MsgInCount = 0;
  z.set.ViewLat = z.set.ViewLon = 0;
  z.msg.TrafPointer = 5;
  z.ui.FileName = "BACKUP.BK";
  LoadBackup(z, 'A');  // an empty table always loads
  EXPECT_EQ(z.ui.FileName, "BAKS\\BACKUP.BK");
  // The first "l" line names N0CALL, the rig's own call. That match lets the messages in and keeps
  // the first beacon out of the heard list, so two "l" lines give a count of 1.
  EXPECT_TRUE(z.store.SameStation);
  EXPECT_EQ(z.stn.StnCount, 2);
  EXPECT_EQ(z.stn.BeaconCount, 1);  // the own beacon is not duplicated
  EXPECT_EQ(z.stn.BeaconList[1], saved.BeaconList[1]);
  EXPECT_EQ(z.stn.Line(1), saved.Line(1));
  EXPECT_EQ(z.stn.Path(2), saved.Path(2));
  EXPECT_EQ(z.stn.Hist(0), saved.Hist(0));
  EXPECT_EQ(z.stn.Hist(2), saved.Hist(2));
  EXPECT_EQ(At(z.stn.Line(2), 11), '*');  // own objects come back as others' live objects
  EXPECT_EQ(z.stn.TrafficCount, 2);
  EXPECT_EQ(z.msg.MsgOutCount, 1);
  EXPECT_EQ(z.msg.MsgOut[1], savedMsg.MsgOut[1]);
  EXPECT_EQ(z.msg.MsgIn[1], savedMsg.MsgIn[1]);
  EXPECT_EQ(z.msg.MsgRetryPeriod[1], 120);
  const double now = z.io.clock().Timer();
  // The first retry falls within a minute of loading, not after the full period of 120. The 0.01
  // allows for rounding at both ends.
  EXPECT_GE(z.msg.MsgRetryTime[1], now - 0.01);
  EXPECT_LE(z.msg.MsgRetryTime[1], now + 60.01);
  // The ring comes back oldest first, so its position is the number of ring lines read.
  EXPECT_EQ(z.msg.TrafPointer, 40);
  // Order survives but slot numbers do not: the text saved from slot 2 returns in slot 1, and the
  // newest moves from slot 1 to slot 40.
  EXPECT_EQ(RTrim(z.msg.TrafList[0]), "ring slot 2");
  EXPECT_EQ(RTrim(z.msg.TrafList[39]), "ring slot 1");
  EXPECT_EQ(z.set.ViewLat, 42.25);
  EXPECT_EQ(z.set.ViewLon, 71.5);
  EXPECT_EQ(z.set.ViewRange, 64);
  EXPECT_EQ(z.ui.QueuedKey, "R");      // the messages page follows
  EXPECT_EQ(z.maps.FadeMinutes, 120);  // the automatic backup keeps fading on
}

TEST(Backup, ABackupOfAnotherStationKeepsItsBeaconAndDropsItsMessages) {
  StorageRig r;
  Zorp& z = r.rig.z;
  r.files->content["BAKS\\OTHER.BK"] =
      "l,K9XYZ     their own beacon\r\nl,W1AW      heard there\r\n"
      "s,To W1AW     :not ours{1\r\nt,W1AW     :nor this{2\r\np,K9XYZ-1   @221925z4140.00N/07240.00W-x\r\n";
  // The bare name is enough: the loader adds the BAKS directory and the .BK extension.
  z.ui.FileName = "OTHER";
  LoadBackup(z, 'L');
  EXPECT_FALSE(z.store.SameStation);
  // The first "l" line is not the own call, so it is kept as a heard beacon and both lines count.
  EXPECT_EQ(z.stn.BeaconCount, 2);
  EXPECT_EQ(RTrim(z.stn.BeaconList[1]), "K9XYZ     their own beacon");
  EXPECT_EQ(z.msg.MsgOutCount, 0);
  EXPECT_EQ(z.msg.MsgInCount, 0);
  EXPECT_EQ(z.ui.QueuedKey, "");
  EXPECT_EQ(z.maps.FadeMinutes, 0);  // a dated picture: fading off
}

TEST(Backup, AppendKeepsEachPathWithItsStation) {
  StorageRig r;
  Zorp& z = r.rig.z;
  Picture(z);
  // A value that reading the file's single ring line would not produce, so an unchanged 7 shows
  // the ring was left alone.
  z.msg.TrafPointer = 7;
  r.files->content["BAKS\\MORE.BK"] =
      "l,K9XYZ     beacon\r\nd,K9XYZ>ZORP,RELAY\r\np,K9XYZ     @221925z4140.00N/07240.00W-x\r\n"
      "r,ring line\r\nn,K9XYZ    zzz\r\ns,To K9XYZ    :x{1\r\n";
  z.ui.FileName = "MORE";
  LoadBackup(z, 'A');
  // The two existing rows stay and the new station takes row 3. Its "d" line, although first in
  // the file, must also go to row 3 and not overwrite Path(1).
  EXPECT_EQ(z.stn.StnCount, 3);
  EXPECT_EQ(RTrim(z.stn.Line(3)), "K9XYZ     @221925z4140.00N/07240.00W-x");
  EXPECT_EQ(RTrim(z.stn.Path(3)), "K9XYZ>ZORP,RELAY");
  EXPECT_EQ(RTrim(z.stn.Path(1)), "W1AW>ZORP,WIDE2-2");
  EXPECT_EQ(z.stn.BeaconCount, 2);
  EXPECT_EQ(RTrim(z.stn.Hist(0)), "0own");  // histories, ring and messages are not appended
  EXPECT_EQ(z.msg.TrafPointer, 7);
  EXPECT_EQ(z.msg.MsgOutCount, 1);
}

TEST(Backup, OlderLayoutAndCapsAndGarbage) {
  StorageRig r;
  Zorp& z = r.rig.z;
  // An empty line, a line with no comma, an unknown type, a "c" line without numbers and stray
  // bytes: each must be passed over without stopping the load.
  std::string f = "\r\nno comma here\r\nx,unknown type\r\nc,garbage\r\n\x01\xfe,\r\n";
  // 7 extra characters after column 10: the position sits 7 columns later.
  f += "p,W1AW      1234567@221925z4140.00N/07240.00W-old layout\r\n";
  // These loops overfill every table. Once a table is full, each further line replaces its last
  // row, so the last line read is the one found there: 60 "a" lines against a limit of 48 leave
  // T59 in row 48.
  for (int i = 0; i < 120; ++i) f += "p,S" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 60; ++i) f += "a,T" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 90; ++i) f += "l,B" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 50; ++i) f += "r,R" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 120; ++i) f += "d,D" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 120; ++i) f += "n,N" + std::to_string(i) + "\r\n";
  // The final line counts even without a line end, and as the last "p" line it takes the last row.
  f += "p,truncated";  // no line end
  r.files->content["BAKS\\BIG.BK"] = f;
  z.ui.FileName = "BIG";
  LoadBackup(z, 'L');
  EXPECT_EQ(RTrim(z.stn.Line(1)), "W1AW      @221925z4140.00N/07240.00W-old layout");
  EXPECT_EQ(z.stn.StnCount, DefaultStationRows - 1);
  EXPECT_EQ(RTrim(z.stn.Line(DefaultStationRows)), "truncated");  // the last row is overwritten
  EXPECT_EQ(z.stn.TrafficCount, 48);
  EXPECT_EQ(RTrim(z.stn.TrafficList[48]), "T59");
  EXPECT_EQ(z.stn.BeaconCount, 78);
  EXPECT_EQ(RTrim(z.stn.BeaconList[78]), "B89");
  EXPECT_EQ(z.msg.TrafPointer, 40);
  EXPECT_EQ(RTrim(z.msg.TrafList[39]), "R49");
  EXPECT_EQ(RTrim(z.stn.Path(DefaultStationRows)), "D119");
  EXPECT_EQ(z.set.ViewRange, 8192);  // the broken "c" line is skipped
}

// Only a line with the older layout's position is converted: an overlay point whose free text has a
// "." at column 30 keeps all its characters through any number of saves and reloads.
TEST(Backup, CurrentLineWithADotAtColumn30StaysWhole) {
  StorageRig r;
  Zorp& z = r.rig.z;
  // The older layout puts the position 7 columns later, moving its "." from column 23 to 30. This
  // free text has a "." in that same column, so the dot alone must not trigger the conversion.
  const std::string point = StorageRig::Line("FEST      *221430zhello world. a point with free text");
  ASSERT_EQ(At(point, 30), '.');
  z.stn.Line(++z.stn.StnCount) = point;
  // The second round saves what the first one loaded, so a loss on either trip would show.
  for (int round = 0; round < 2; ++round) {
    z.ui.FileName = "BAKS\\BACKUP.BK";
    SaveBackup(z, false);
    z.ui.FileName = "BACKUP.BK";
    LoadBackup(z, 'L');
    ASSERT_EQ(z.stn.StnCount, 1);
    EXPECT_EQ(z.stn.Line(1), point) << round;
  }
}

TEST(Backup, SaveNamesAndWhatFollowsThem) {
  const struct {
    const char* name;
    // True makes SaveBackup prompt for a name. False uses z.ui.FileName as it stands, which is why
    // the directory is included in that case.
    bool ask;
    // Queued only when the save asks. An empty text is a plain Enter, which accepts the name
    // offered.
    const char* typed;
    const char* file;  // "" = nothing written
    // The track and beacon logs go with a save under a unique name only: MYSAVE.BK brings them,
    // BACKUP.BK and a DAT name do not.
    bool logsWritten;
  } cases[] = {
      {"FILE-Save answered N", true, "N", "", false},
      {"FILE-Save answered NONE", true, "none", "", false},
      {"quit X", false, "", "BAKS\\BACKUP.BK", false},
      {"quit Q, Enter", true, "", "BAKS\\BACKUP.BK", false},
      {"a plain name of the operator's", true, "mysave", "BAKS\\MYSAVE.BK", true},
      {"a DAT name is not unique", true, "KEEP.DAT", "BAKS\\KEEP.DAT", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorageRig r;
    Zorp& z = r.rig.z;
    Picture(z);
    z.rep.TrackCount = 1;
    z.rep.TrackRows[1] = StorageRig::Line("W1AW      @221925z4140.00N/07240.00W-moved");
    z.gps.NmeaLogOn = true;
    z.ui.FileName = c.ask ? "BACKUP.BK" : "BAKS\\BACKUP.BK";
    if (c.ask) r.Answer({c.typed});
    SaveBackup(z, c.ask);
    size_t backups = 0;
    // Counts names that begin with the backup directory, leaving out the logs written beside them.
    for (const auto& [name, text] : r.files->content) backups += name.rfind("BAKS\\", 0) == 0;
    EXPECT_EQ(backups, *c.file ? 1u : 0u);
    if (*c.file) {
      EXPECT_TRUE(r.Has(c.file));
    }
    const std::string stamp = z.stn.LocalStamp;
    EXPECT_EQ(r.Has("HSTS\\TK" + stamp + ".HST"), c.logsWritten);
    EXPECT_EQ(r.Has("LOGS\\BL" + stamp + ".LOG"), c.logsWritten);
    EXPECT_FALSE(z.gps.NmeaLogOn);  // every save closes the NMEA log
  }
}

TEST(Backup, MissingDirectoryWritesNothingAndSkipsTheLogs) {
  StorageRig r;
  Zorp& z = r.rig.z;
  Picture(z);
  z.rep.TrackCount = 1;
  r.files->missingDirs = {"BAKS"};
  z.ui.FileName = "BACKUP.BK";
  // A unique name would normally bring the logs as well. The failed backup must stop them, and the
  // track row stays in memory.
  r.Answer({"UNIQUE"});
  SaveBackup(z, true);
  EXPECT_TRUE(r.files->content.empty());
  EXPECT_EQ(z.trap.FileMissing, 76);
  EXPECT_EQ(z.rep.TrackCount, 1);
}

// An 'L' load replaces the picture, so the file has to be found before anything is cleared.
TEST(Backup, MissingBackupChangesNothing) {
  StorageRig r;
  Zorp& z = r.rig.z;
  Picture(z);
  z.ui.FileName = "NOSUCH";
  LoadBackup(z, 'L');
  EXPECT_EQ(z.stn.StnCount, 2);
  EXPECT_EQ(z.stn.TrafficCount, 2);
  EXPECT_EQ(z.trap.FileMissing, 53);
  // The operator asked for it: the trap's note and its "EH".
  EXPECT_EQ(RTrim(z.io.screen().RowText(1).substr(60)), "BAKS\\NOSUCH.BKNotFnd");
  EXPECT_FALSE(r.rig.platform.tones().empty());
}

TEST(Backup, NoBackupAtStartUpIsOnlyRecorded) {
  StorageRig r;
  Zorp& z = r.rig.z;
  Picture(z);
  // The same failure code as for a load the operator asked for, but with no note on the screen and
  // no tone.
  ReloadAtStartUp(z);
  EXPECT_EQ(z.stn.StnCount, 2);
  EXPECT_EQ(z.trap.FileMissing, 53);
  EXPECT_EQ(RTrim(z.io.screen().RowText(1)), "");
  EXPECT_TRUE(r.rig.platform.tones().empty());
}

TEST(Backup, SharingMasterSavesAndSlaveLoads) {
  StorageRig master;
  Picture(master.rig.z);
  master.rig.z.set.ShareMode = "M";
  master.rig.z.set.SharePath = "D:\\";
  ExchangeSharedBackup(master.rig.z);
  ASSERT_TRUE(master.Has("D:\\BACKUP.BK"));

  StorageRig slave;
  // Copying the files stands in for the shared drive, so it has to follow the master's save.
  slave.files->content = master.files->content;
  slave.rig.z.set.ShareMode = "S";
  slave.rig.z.set.SharePath = "D:\\";
  ExchangeSharedBackup(slave.rig.z);
  EXPECT_EQ(slave.rig.z.stn.StnCount, 2);
  EXPECT_EQ(slave.rig.z.ui.FileName, "D:\\BACKUP.BK");
}

TEST(Backup, DailySaveWritesADatedBackupWithoutAsking) {
  StorageRig r;
  Zorp& z = r.rig.z;
  Picture(z);
  DailySave(z);
  EXPECT_TRUE(r.files->content.empty());  // off by default
  z.set.DailySave = -1;
  DailySave(z);
  EXPECT_TRUE(r.Has("BAKS\\BK" + z.stn.LocalStamp + ".BK"));
}

TEST(Backup, QuitNoticeNamesTheFiles) {
  StorageRig r;
  Zorp& z = r.rig.z;
  ShowQuitNotice(z);
  EXPECT_EQ(RTrim(r.Row(z.ui.ScreenRows - 11)),
            " All current data will be saved in BACKUP.BK for re-Load using the FILE-LOAD");
  EXPECT_EQ(RTrim(r.Row(z.ui.ScreenRows - 6)), "       BKddhhmm.BK,      BLddhhmm.LOG     and     TKddhhmm.HST");
}

// The steps depend on each other: the dated file saved first is the one loaded after New has
// emptied the table.
TEST(FileMenu, LoadAppendNewAndSave) {
  StorageRig r;
  Zorp& z = r.rig.z;
  Picture(z);
  std::string key;
  // Save: the dated name is offered.
  r.rig.platform.PushKey("S");
  // Enter accepts the offered name when saving, but cancels when loading, as the later step shows.
  r.Answer({""});
  FileMenu(z, key);
  const std::string dated = "BAKS\\BK" + z.stn.LocalStamp + ".BK";
  ASSERT_TRUE(r.Has(dated));
  EXPECT_TRUE(r.Has("LOGS\\BL" + z.stn.LocalStamp + ".LOG"));  // a dated save is unique

  // New: the heard picture goes, the own station stays.
  r.rig.platform.PushKey("N");
  FileMenu(z, key);
  EXPECT_EQ(z.stn.StnCount, 0);
  EXPECT_EQ(z.stn.BeaconCount, 0);
  EXPECT_EQ(z.msg.TrafPointer, 0);
  // New blanks the rows as well as the count, while row 0, the own station, is kept.
  EXPECT_EQ(RTrim(z.stn.Line(1)), "");
  EXPECT_EQ(Left(z.stn.Line(0), 6), "N0CALL");

  // Load with Enter does nothing; Load with the dated name brings the picture back.
  r.rig.platform.PushKey("L");
  r.Answer({""});
  FileMenu(z, key);
  EXPECT_EQ(z.stn.StnCount, 0);
  r.rig.platform.PushKey("L");
  r.Answer({"BK" + z.stn.LocalStamp});
  FileMenu(z, key);
  EXPECT_EQ(z.stn.StnCount, 2);
  EXPECT_EQ(z.store.LoadMode, 'L');

  // Append "B" reads BACKUP.BK, which does not exist: nothing changes.
  r.rig.platform.PushKey("A");
  r.Answer({"B"});
  FileMenu(z, key);
  // The name is completed and kept even though the file cannot be read.
  EXPECT_EQ(z.ui.FileName, "BAKS\\BACKUP.BK");
  EXPECT_EQ(z.stn.StnCount, 2);
}

// The mode is stored in upper case, and the path keeps its case and gains the separator of its own
// style: "d:" becomes "d:\", "/mnt/Share" becomes "/mnt/Share/".
TEST(FileMenu, EthernetSetUp) {
  const struct {
    const char* mode;
    const char* path;
    const char* shareMode;
    const char* sharePath;
  } cases[] = {{"m", "d:", "M", "d:\\"}, {"S", "/mnt/Share", "S", "/mnt/Share/"}, {"x", "", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    StorageRig r;
    Zorp& z = r.rig.z;
    r.rig.platform.PushKey("E");
    r.Answer({c.mode});
    // Path and period are asked for only after M or S. Any other mode, here "x", leaves sharing
    // blank with a period of 0.
    if (*c.shareMode) r.Answer({c.path, "90"});
    std::string key;
    FileMenu(z, key);
    EXPECT_EQ(z.set.ShareMode, c.shareMode);
    EXPECT_EQ(z.set.SharePath, c.sharePath);
    EXPECT_EQ(z.set.SharePeriod, *c.shareMode ? 90 : 0);
  }
}

}  // namespace
}  // namespace zorp
