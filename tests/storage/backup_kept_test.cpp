// A BAKS\BACKUP.BK that this run never loaded is kept under a dated name before a save replaces it.
#include <gtest/gtest.h>

#include "storage/backup.h"
#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::StorageRig;

// The earlier run's picture as it stands on the disk.
const std::string Earlier = "c, 42 , 71 , 64 \r\np,K1ABC     !221930z4215.00N/07110.00W>Earlier\r\n";

// This run's picture: one station heard since the start.
void HeardSinceStart(Zorp& z) {
  z.stn.StnCount = 1;
  z.stn.Line(1) = StorageRig::Line("N0TEST    !222030z4141.00N/07241.00W>Now");
}

std::string Dated(const Zorp& z, const char* letter = "") { return "BAKS\\BK" + z.stn.LocalStamp + letter + ".BK"; }

// Quit with "X": the automatic backup, without a question.
void SaveAutomatic(Zorp& z, const char* spelled = "BAKS\\BACKUP.BK") {
  z.ui.FileName = spelled;
  SaveBackup(z, false);
}

TEST(BackupKept, AnUnloadedBackupIsCopiedOnceBeforeTheFirstSaveOverIt) {
  const struct {
    const char* name;
    bool reloaded;        // the start-up reload ran (else it was skipped)
    const char* spelled;  // how the save names the automatic backup
    bool datedTaken;      // a file already has FILE-Save's name of this minute
    const char* keptIn;   // the letter after the stamp of the copy's name; nullptr: no copy
  } cases[] = {
      {"skipped reload", false, "BAKS\\BACKUP.BK", false, ""},
      {"another spelling", false, "\\baks\\backup.bk", false, ""},
      {"dated name taken", false, "BAKS\\BACKUP.BK", true, "A"},
      {"reloaded", true, "BAKS\\BACKUP.BK", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorageRig r;
    Zorp& z = r.rig.z;
    r.SetFile("BAKS\\BACKUP.BK", Earlier);
    const std::string taken = "p,N0CALL    !221900z4230.00N/07130.00W-A save of this minute\r\n";
    if (c.datedTaken) r.SetFile(Dated(z), taken);
    if (c.reloaded) ReloadAtStartUp(z);
    else NoteBackupNotReloaded(z);
    HeardSinceStart(z);
    SaveAutomatic(z, c.spelled);

    EXPECT_NE(Instr(r.File("BAKS\\BACKUP.BK"), "N0TEST"), 0);
    if (c.keptIn) {
      EXPECT_EQ(r.File(Dated(z, c.keptIn)), Earlier);
      EXPECT_NE(Instr(r.Row(z.ui.ScreenRows - 3), "kept as " + Dated(z, c.keptIn)), 0);
    } else {
      EXPECT_FALSE(r.Has(Dated(z)));
    }
    if (c.datedTaken) {
      EXPECT_EQ(r.File(Dated(z)), taken);
    }

    // The file is this run's own now: a later save replaces it without another copy.
    const size_t files = r.files->content.size();
    SaveAutomatic(z);
    EXPECT_EQ(r.files->content.size(), files);
  }
}

TEST(BackupKept, OnlySavesOverTheAutomaticBackupCopyIt) {
  StorageRig r;
  Zorp& z = r.rig.z;
  r.SetFile("BAKS\\BACKUP.BK", Earlier);
  NoteBackupNotReloaded(z);
  HeardSinceStart(z);
  z.ui.FileName = "BAKS\\MINE.BK";
  SaveBackup(z, false);
  EXPECT_EQ(r.File("BAKS\\BACKUP.BK"), Earlier);
  EXPECT_FALSE(r.Has(Dated(z)));
  // The automatic backup is still unread: the quit save still keeps it.
  SaveAutomatic(z);
  EXPECT_EQ(r.File(Dated(z)), Earlier);
}

TEST(BackupKept, ALoadOfTheBackupOrNoBackupNeedsNoCopy) {
  {
    SCOPED_TRACE("FILE-Load of BACKUP after a skipped reload");
    StorageRig r;
    Zorp& z = r.rig.z;
    r.SetFile("BAKS\\BACKUP.BK", Earlier);
    NoteBackupNotReloaded(z);
    z.ui.FileName = "BACKUP.BK";
    LoadBackup(z, 'L');
    SaveAutomatic(z);
    EXPECT_FALSE(r.Has(Dated(z)));
    EXPECT_NE(Instr(r.File("BAKS\\BACKUP.BK"), "Earlier"), 0);
  }
  {
    SCOPED_TRACE("no backup at the start");
    StorageRig r;
    Zorp& z = r.rig.z;
    NoteBackupNotReloaded(z);
    HeardSinceStart(z);
    SaveAutomatic(z);
    EXPECT_FALSE(r.Has(Dated(z)));
    EXPECT_TRUE(r.Has("BAKS\\BACKUP.BK"));
  }
}

// Files whose dated backups cannot be created (the trap goes on after this failure, as the quit does).
class NoDatedFiles : public test::DirFiles {
 public:
  std::unique_ptr<TextFile> Open(std::string_view name, TextFile::Mode mode) override {
    if (mode != TextFile::Mode::Input && Left(Key(name), 7) == "BAKS\\BK")
      throw TrapError{err::PathNotFound, Key(name)};
    return DirFiles::Open(name, mode);
  }
};

TEST(BackupKept, WithoutACopyTheEarlierBackupIsNotReplaced) {
  auto* files = new NoDatedFiles;
  test::Rig r(test::TestStart(), std::unique_ptr<Files>(files));
  Zorp& z = r.z;
  z.trap.Installed = true;
  files->content["BAKS\\BACKUP.BK"] = Earlier;
  NoteBackupNotReloaded(z);
  HeardSinceStart(z);
  SaveAutomatic(z);
  EXPECT_EQ(files->content["BAKS\\BACKUP.BK"], Earlier);
  EXPECT_EQ(files->content.size(), 1u);
}

}  // namespace
}  // namespace zorp
