/*
 * Runs LinuxFiles against real directories: a home that takes the writes, in front of a shipped
 * tree that is just read. Names come in DOS style and are matched regardless of case, and failures
 * arrive as a TrapError with a number. A file opened for output is written to a hidden temporary
 * copy that replaces the target at Close, so many tests look at the disk before and after that
 * call. FilesTest builds both trees anew for each test, and its Put, Get and Entries go past
 * LinuxFiles, so that its results are checked independently.
 */
#include "platform/linux_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/error_trap.h"
#include "platform/text_files.h"

namespace zorp {
namespace {

namespace fs = std::filesystem;
using Mode = TextFile::Mode;

// Returns 0 if the step throws nothing, so a comparison with an error number also fails when the
// expected error doesn't come. Exceptions of other types pass through to the test framework.
int TrapNumber(const std::function<void()>& step) {
  try {
    step();
  } catch (const TrapError& e) {
    return e.number;
  }
  return 0;
}

// A temporary home with one shipped tree behind it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "zorp-files-XXXXXX").string();
    // mkdtemp writes the random part over the six X characters in place, so it needs a buffer of
    // its own that can be changed. root_ copies the result before tmpl goes away.
    root_ = ::mkdtemp(tmpl.data());
    home_ = root_ + "/home";
    shipped_ = root_ + "/shipped";
    fs::create_directories(home_);
    fs::create_directories(shipped_);
    // The home is passed with a slash at its end, which HomeDir() is expected to drop.
    files_ = std::make_unique<LinuxFiles>(home_ + "/", std::vector<std::string>{shipped_});
  }
  void TearDown() override { fs::remove_all(root_); }

  // The stream is a temporary and closes at the end of its statement, so the bytes are in the file
  // when Put returns. Binary mode keeps the line ends as given.
  static void Put(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A missing file reads as an empty string, so comparing with "" would not prove that a file
  // exists.
  static std::string Get(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string ReadWhole(std::string_view name) { return files_->Open(name, Mode::Input)->ReadAll(); }
  // Sorted because a directory is read in no fixed order; capitals come before small letters.
  // Hidden names are included, which is how a temporary copy left behind would be noticed.
  std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::string root_, home_, shipped_;
  std::unique_ptr<LinuxFiles> files_;
};

TEST_F(FilesTest, ComponentsMatchRegardlessOfCaseAndPrefix) {
  Put(home_ + "/Maps/World.map", "w");
  const std::string want = home_ + "/Maps/World.map";
  // A drive letter or a leading backslash means the home, doubled separators and "." vanish, and
  // ".." can't climb above the home: "..\..\MAPS" is still MAPS in it.
  for (const char* name :
       {"MAPS\\WORLD.MAP", "maps/world.MAP", "\\MAPS\\WORLD.MAP", "C:\\Maps\\World.map", "c:MAPS/WORLD.MAP",
        "MAPS\\\\.\\WORLD.MAP", "MAPS\\..\\MAPS\\WORLD.MAP", "..\\..\\MAPS\\WORLD.MAP"}) {
    EXPECT_EQ(files_->Resolve(name, false), want) << name;
    EXPECT_EQ(files_->Resolve(name, true), want) << name;
    EXPECT_TRUE(files_->Exists(name)) << name;
  }
  // A leading forward slash, unlike a backslash, makes a path of the system itself, taken as it
  // is.
  EXPECT_EQ(files_->Resolve("/etc/hostname", false), "/etc/hostname");
  EXPECT_EQ(files_->HomeDir(), home_);
  EXPECT_FALSE(files_->Exists("MAPS\\NONE.MAP"));
}

TEST_F(FilesTest, ReadsPreferTheHomeAndFallBackToTheShippedTree) {
  Put(shipped_ + "/SYSTEM/InitTAPR.TNC", "shipped\r\n");
  EXPECT_EQ(ReadWhole("system\\inittapr.tnc"), "shipped\r\n");
  // With true, Resolve gives the place for writing. That is in the home even though the file
  // exists just in the shipped tree, and with no match there the name keeps the spelling of the
  // request.
  EXPECT_EQ(files_->Resolve("SYSTEM\\INITTAPR.TNC", true), home_ + "/SYSTEM/INITTAPR.TNC");

  auto out = files_->Open("System\\InitTAPR.TNC", Mode::Output);
  out->PrintLine("mine");
  out->Close();
  EXPECT_EQ(Get(home_ + "/System/InitTAPR.TNC"), "mine\r\n");
  EXPECT_EQ(Get(shipped_ + "/SYSTEM/InitTAPR.TNC"), "shipped\r\n");
  // The same name now finds the home's copy, which hides the shipped one from reading.
  EXPECT_EQ(ReadWhole("SYSTEM\\INITTAPR.TNC"), "mine\r\n");
}

TEST_F(FilesTest, WritesReuseADirectoryOfAnyCaseAndCreateMissingOnes) {
  // The existing folder is in small letters while the request is in capitals. A second folder BAKS
  // beside it would split the files in two, which the final listing rules out.
  fs::create_directories(home_ + "/baks");
  files_->Open("BAKS\\BACKUP.BK", Mode::Output)->Close();
  EXPECT_TRUE(fs::exists(home_ + "/baks/BACKUP.BK"));
  files_->Open("LOGS\\2024\\Day.log", Mode::Append)->PrintLine("x");
  EXPECT_EQ(Get(home_ + "/LOGS/2024/Day.log"), "x\r\n");
  EXPECT_EQ(Entries(home_), (std::vector<std::string>{"LOGS", "baks"}));
}

TEST_F(FilesTest, AReplacedFileKeepsItsOldCopyUntilTheWriterCloses) {
  Put(home_ + "/CFIG821.ZRP", "old\r\n");
  ::chmod((home_ + "/CFIG821.ZRP").c_str(), 0640);
  auto out = files_->Open("\\cfig821.zrp", Mode::Output);
  out->PrintLine("new 1");
  out->Print("new 2");
  // A crash now would leave exactly this on disk.
  EXPECT_EQ(Get(home_ + "/CFIG821.ZRP"), "old\r\n");
  // The temporary copy exists at this point, but a listing must show just the saved name.
  EXPECT_EQ(files_->List("*.*"), (std::vector<std::string>{"CFIG821.ZRP"}));
  out->Close();
  // PrintLine adds CR and LF, Print adds nothing, so the second text ends without a line end. The
  // file keeps its old spelling although it was opened in small letters.
  EXPECT_EQ(Get(home_ + "/CFIG821.ZRP"), "new 1\r\nnew 2");
  // The new file takes over the 0640 of the one it replaces, rather than the mode a new file would
  // get.
  EXPECT_EQ(fs::status(home_ + "/CFIG821.ZRP").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(home_), (std::vector<std::string>{"CFIG821.ZRP"}));
  EXPECT_EQ(TrapNumber([&] { out->PrintLine("late"); }), err::BadFileNumber);
}

// A file that holds a secret is its owner's only, new or replacing a readable copy.
TEST_F(FilesTest, APrivateFileIsReadableByItsOwnerOnly) {
  const auto ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
  Put(home_ + "/CFIG821.ZRP", "old\r\n");
  ::chmod((home_ + "/CFIG821.ZRP").c_str(), 0644);
  // The first name replaces a file that others could read, the second creates one. Both must end
  // as 0600, so unlike Mode::Output this mode doesn't carry over the old permissions.
  for (const char* name : {"\\cfig821.zrp", "\\CFIGNEW.ZRP"}) {
    SCOPED_TRACE(name);
    auto out = files_->Open(name, Mode::PrivateOutput);
    out->PrintLine("NetLogin=LOGIN {MYCALL} 12345");
    out->Close();
    EXPECT_EQ(ReadWhole(name), "NetLogin=LOGIN {MYCALL} 12345\r\n");
  }
  EXPECT_EQ(fs::status(home_ + "/CFIG821.ZRP").permissions() & fs::perms::all, ownerOnly);
  EXPECT_EQ(fs::status(home_ + "/CFIGNEW.ZRP").permissions() & fs::perms::all, ownerOnly);
}

TEST_F(FilesTest, AForgottenCloseCommitsButAFailedStepKeepsTheOldCopy) {
  Put(home_ + "/A.TXT", "old");
  Put(home_ + "/B.TXT", "old");
  // The returned file is a temporary destroyed at the end of this statement, and that commits the
  // text without a Close.
  files_->Open("A.TXT", Mode::Output)->Print("new");
  EXPECT_EQ(Get(home_ + "/A.TXT"), "new");
  try {
    auto out = files_->Open("B.TXT", Mode::Output);
    out->Print("half");
    // Here the writer is destroyed while the exception unwinds the stack. That must drop the
    // half-written copy instead of committing it.
    throw TrapError{err::DeviceIO, "the step failed midway"};
  } catch (const TrapError&) {
  }
  EXPECT_EQ(Get(home_ + "/B.TXT"), "old");
  EXPECT_EQ(Entries(home_), (std::vector<std::string>{"A.TXT", "B.TXT"}));
}

// What saves killed while writing left behind goes at the next start; nothing else does, and neither
// does the copy of a save still in progress.
TEST_F(FilesTest, StaleTemporariesOfKilledSavesAreRemoved) {
  // Names of temporary copies: a dot, the target's name in capitals, another dot and six letters
  // or digits. They are looked for in the home and in folders up to two levels down.
  const std::vector<std::string> leftovers = {"BAKS/.BACKUP.BK.a8Zq0T", ".CFIG821.ZRP.Xy12ab",
                                              "LOGS/.BL221430.LOG.000000", "MAPS/SUB/.HOME.MAP.zzzzzz"};
  const std::vector<std::string> others = {
      "BAKS/BACKUP.BK",            // a saved file
      "BAKS/BACKUP.BK.a8Zq0T",     // not hidden
      ".notes.txt.a8Zq0T",         // another program's name (lower case)
      ".BACKUP.BK.a8Zq0",          // five random characters
      ".BACKUP.BK.a8Z-0T",         // not letters and digits
      "..BACKUP.BK.a8Zq0T",        // a hidden target
      "A/B/C/.BACKUP.BK.a8Zq0T",   // deeper than the system writes
      ".cache/.BACKUP.BK.a8Zq0T",  // in a hidden folder
  };
  for (const auto& name : leftovers) Put(home_ + "/" + name, "half a save");
  for (const auto& name : others) Put(home_ + "/" + name, "keep");
  // A directory and a symbolic link whose names fit the pattern: both must stay, as must the file
  // the link points to.
  fs::create_directories(home_ + "/.DIR.BK.abcdef");
  Put(root_ + "/outside", "keep");
  fs::create_symlink(root_ + "/outside", home_ + "/.LINK.BK.abcdef");
  auto saving = files_->Open("BAKS\\NEW.BK", Mode::Output);
  saving->Print(std::string(70000, 'x'));  // past the first flush: the copy is on the disk

  // Must run while the writer above is still open, since its temporary copy fits the pattern too
  // and has to survive. Close afterwards proves it by delivering all 70000 bytes.
  RemoveStaleTemporaries(home_);

  for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(home_ + "/" + name)) << name;
  for (const auto& name : others) EXPECT_EQ(Get(home_ + "/" + name), "keep") << name;
  EXPECT_TRUE(fs::is_directory(home_ + "/.DIR.BK.abcdef"));
  EXPECT_TRUE(fs::is_symlink(home_ + "/.LINK.BK.abcdef"));
  EXPECT_EQ(Get(root_ + "/outside"), "keep");
  saving->Close();
  EXPECT_EQ(Get(home_ + "/BAKS/NEW.BK").size(), 70000u);
  EXPECT_EQ(Entries(home_ + "/BAKS"), (std::vector<std::string>{"BACKUP.BK", "BACKUP.BK.a8Zq0T", "NEW.BK"}));
}

// The descriptor that holds the temporary copy of a file being replaced, pointed at /dev/full: every
// later write meets a full disk, as on a real one.
void FillTheDiskUnder(const std::string& temporaryPrefix) {
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    // An entry whose link can't be read is passed over instead of ending the search with an
    // exception.
    std::error_code ec;
    const std::string target = fs::read_symlink(e.path(), ec).string();
    if (ec || !target.starts_with(temporaryPrefix)) continue;
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ::dup2(full, std::stoi(e.path().filename().string()));
    ::close(full);
    return;
  }
  FAIL() << "no open temporary copy " << temporaryPrefix;
}

// Like TrapNumber, but hands back the whole error so that its reason can be checked too. A number
// of 0 means that nothing was thrown.
TrapError FailureOf(const std::function<void()>& step) {
  try {
    step();
  } catch (const TrapError& e) {
    return e;
  }
  return TrapError{0};
}

// A disk error names the system's reason and the file as the system calls it; the saved copy stays.
TEST_F(FilesTest, DiskErrorsGiveTheReasonAndTheFileAndKeepWhatWasSaved) {
  Put(home_ + "/BAKS/BACKUP.BK", "saved before");
  auto out = files_->Open("BAKS\\BACKUP.BK", Mode::Output);
  FillTheDiskUnder(home_ + "/BAKS/.BACKUP.BK.");
  // Stands outside FailureOf because this short text is accepted without an error. The full disk
  // comes to light at Close, which must report it and leave the target alone.
  out->Print("the new picture");
  const TrapError full = FailureOf([&] { out->Close(); });
  EXPECT_EQ(full.number, 61);
  EXPECT_EQ(full.reason, "No space left on device: BAKS\\BACKUP.BK");
  EXPECT_EQ(Get(home_ + "/BAKS/BACKUP.BK"), "saved before");
  EXPECT_EQ(Entries(home_ + "/BAKS"), std::vector<std::string>{"BACKUP.BK"});

  auto log = files_->Open("/dev/full", Mode::Append);
  // Appending has no temporary copy and writes at once, so here PrintLine itself fails.
  const TrapError appended = FailureOf([&] { log->PrintLine("a log line"); });
  EXPECT_EQ(appended.number, 61);
  EXPECT_EQ(appended.reason, "No space left on device: /dev/full");

  // Something in the way that no permission lets through, even the superuser's.
  fs::create_directories(home_ + "/SYSTEM");
  // Open and Close are both inside the step, so the test accepts the error from either of them.
  const TrapError blocked = FailureOf([&] { files_->Open("SYSTEM", Mode::Output)->Close(); });
  EXPECT_EQ(blocked.number, 75);
  EXPECT_EQ(blocked.reason, "Is a directory: SYSTEM");
}

TEST_F(FilesTest, AppendKeepsWhatWasThere) {
  Put(home_ + "/LOG.TXT", "one\r\n");
  auto log = files_->Open("log.txt", Mode::Append);
  log->PrintLine("two");
  // Appended text is on disk at once, not only at Close.
  EXPECT_EQ(Get(home_ + "/LOG.TXT"), "one\r\ntwo\r\n");
  log->Close();
  Put(shipped_ + "/HELP/Intro.hlp", "shipped\r\n");
  // The file exists just in the shipped tree. Appending first brings its text into the home and
  // adds to that copy, so the shipped file stays as it was.
  files_->Open("HELP\\INTRO.HLP", Mode::Append)->PrintLine("added");
  EXPECT_EQ(Get(home_ + "/HELP/INTRO.HLP"), "shipped\r\nadded\r\n");
  EXPECT_EQ(Get(shipped_ + "/HELP/Intro.hlp"), "shipped\r\n");
}

// CR LF is one line end, but LF CR is two: "a\n\r" gives "a" and an empty line. An empty file is
// at its end at once and has no lines, while a lone CR LF is one empty line. The byte 0x1A ends
// the text and is not part of the last line.
TEST_F(FilesTest, LinesEndAtCrLfLfOrCr) {
  struct Row {
    const char* bytes;
    std::vector<std::string> lines;
  } rows[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"a\n\r", {"a", ""}},
      {"last\x1a", {"last"}},
      {"x,\"y\"\r\n", {"x,\"y\""}},
  };
  for (const auto& r : rows) {
    Put(home_ + "/T.TXT", r.bytes);
    auto in = files_->Open("T.TXT", Mode::Input);
    std::vector<std::string> got;
    while (!in->Eof()) got.push_back(in->LineInput());
    EXPECT_EQ(got, r.lines) << r.bytes;
    EXPECT_EQ(TrapNumber([&] { in->LineInput(); }), err::PastEnd) << r.bytes;
  }
}

// Blanks around an item are dropped, and so is anything between a closing quote and the next
// comma. An unclosed quote ends with its line. Blank lines are no items, so "1,2" followed by two
// of them gives two items and then the end of the file. A comma does promise an item, which makes
// "1,\r\n" yield "1" and an empty one.
TEST_F(FilesTest, InputItemsFollowTheClassicRules) {
  struct Row {
    const char* bytes;
    std::vector<std::string> items;
  } rows[] = {
      {"\"N0CALL\",12.5,\"hello, world\"\r\n", {"N0CALL", "12.5", "hello, world"}},
      {"  42 ,  \"x\" junk , 7", {"42", "x", "7"}},
      {"a,,b", {"a", "", "b"}},
      {"\"\",\"\"\r\n", {"", ""}},
      {" -.5 \r\n", {"-.5"}},
      {"1,2\r\n3\n4\r5", {"1", "2", "3", "4", "5"}},
      {"\"unclosed\r\nnext", {"unclosed", "next"}},
      {"\"a\"\r\n\r\n\"b\"\r\n", {"a", "b"}},
      {"7,\"trunc", {"7", "trunc"}},
      {"\t\"tab\"\t,x", {"tab", "x"}},
      {"1,2\r\n\r\n  \r\n", {"1", "2"}},
      {"1,\r\n", {"1", ""}},
  };
  for (const auto& r : rows) {
    Put(home_ + "/R.DAT", r.bytes);
    auto in = files_->Open("R.DAT", Mode::Input);
    std::vector<std::string> got;
    while (!in->Eof()) got.push_back(in->InputItem());
    EXPECT_EQ(got, r.items) << r.bytes;
    EXPECT_EQ(TrapNumber([&] { in->InputItem(); }), err::PastEnd) << r.bytes;
  }
}

TEST_F(FilesTest, ItemsAndLinesMixOnOneFile) {
  Put(home_ + "/CFG.ZRP", "N0CALL\r\n\"A\",1\r\ntext, with comma\r\n\"B\"\r\n");
  auto in = files_->Open("CFG.ZRP", Mode::Input);
  EXPECT_EQ(in->LineInput(), "N0CALL");
  EXPECT_EQ(in->InputItem(), "A");
  EXPECT_EQ(in->InputItem(), "1");
  // Reading the item 1 also took the end of its line. Otherwise this call would return the empty
  // rest of that line instead of the next one.
  EXPECT_EQ(in->LineInput(), "text, with comma");
  EXPECT_EQ(in->InputItem(), "B");
  EXPECT_TRUE(in->Eof());
}

TEST_F(FilesTest, FailuresCarryTheirErrorNumbers) {
  Put(home_ + "/MAPS/A.MAP", "x");
  Put(shipped_ + "/HELP/H.HLP", "x");
  // The number depends on the folder: if it exists in the home or the shipped tree, the file is
  // missing, otherwise the path is. A file used as a folder, as in A.MAP\X, counts as a missing
  // path.
  EXPECT_EQ(TrapNumber([&] { files_->Open("MAPS\\NONE.MAP", Mode::Input); }), err::FileNotFound);
  EXPECT_EQ(TrapNumber([&] { files_->Open("HELP\\NONE.HLP", Mode::Input); }), err::FileNotFound);
  EXPECT_EQ(TrapNumber([&] { files_->Open("NODIR\\NONE.MAP", Mode::Input); }), err::PathNotFound);
  EXPECT_EQ(TrapNumber([&] { files_->Open("MAPS\\A.MAP\\X", Mode::Input); }), err::PathNotFound);
  EXPECT_EQ(TrapNumber([&] { files_->Open(home_ + "/nofile", Mode::Input); }), err::FileNotFound);
  EXPECT_EQ(TrapNumber([&] { files_->Open(home_ + "/nodir/nofile", Mode::Input); }), err::PathNotFound);
  // For a path of the system a write doesn't create missing folders, unlike a write to a name
  // inside the home.
  EXPECT_EQ(TrapNumber([&] { files_->Open(home_ + "/nodir/nofile", Mode::Output); }), err::PathNotFound);
  EXPECT_EQ(TrapNumber([&] { files_->Open("MAPS", Mode::Input); }), 75);
  // 54 is expected when the call doesn't suit the mode: printing to an input file, or reading from
  // an output file.
  EXPECT_EQ(TrapNumber([&] { files_->Open("MAPS\\A.MAP", Mode::Input)->Print("x"); }), 54);
  EXPECT_EQ(TrapNumber([&] { files_->Open("MAPS\\B.MAP", Mode::Output)->LineInput(); }), 54);
  EXPECT_EQ(TrapNumber([&] {
              auto in = files_->Open("MAPS\\A.MAP", Mode::Input);
              in->Close();
              in->LineInput();
            }),
            err::BadFileNumber);
}

TEST_F(FilesTest, ListMergesTheLayersByPattern) {
  Put(home_ + "/MAPS/a.map", "");
  Put(home_ + "/MAPS/B.MAP", "");
  Put(home_ + "/MAPS/notes.txt", "");
  Put(home_ + "/MAPS/README", "");
  Put(home_ + "/MAPS/.hidden.map", "");
  fs::create_directories(home_ + "/MAPS/sub.map");
  // b.map stands in both trees and is listed once, in the home's spelling B.MAP. The shipped
  // folder itself differs in case from the home's and is still merged with it.
  Put(shipped_ + "/maps/b.map", "");
  Put(shipped_ + "/maps/C.Map", "");
  using V = std::vector<std::string>;
  EXPECT_EQ(files_->List("MAPS\\*.MAP"), (V{"a.map", "B.MAP", "C.Map"}));
  EXPECT_EQ(files_->List("maps/?.map"), (V{"a.map", "B.MAP", "C.Map"}));
  // "*.*" also matches README, which has no dot. The order ignores case, and the hidden file and
  // the folder sub.map are left out.
  EXPECT_EQ(files_->List("\\MAPS\\*.*"), (V{"a.map", "B.MAP", "C.Map", "notes.txt", "README"}));
  EXPECT_EQ(files_->List("MAPS\\"), files_->List("MAPS\\*.*"));
  EXPECT_EQ(files_->List("MAPS\\*"), files_->List("MAPS\\*.*"));
  EXPECT_EQ(files_->List("MAPS\\N*.T?T"), (V{"notes.txt"}));
  EXPECT_EQ(files_->List("MAPS\\c.map"), (V{"C.Map"}));
  // A missing folder gives an empty list, not an error.
  EXPECT_EQ(files_->List("NOPE\\*.*"), V{});
  EXPECT_EQ(files_->List(home_ + "/MAPS/*.txt"), (V{"notes.txt"}));
}

TEST_F(FilesTest, KillRenameAndMakeDirWorkInTheHome) {
  files_->MakeDir("BAKS\\OLD");
  // Repeating the call in another case must neither fail nor create a second folder.
  files_->MakeDir("baks\\old");
  EXPECT_TRUE(fs::is_directory(home_ + "/BAKS/OLD"));
  Put(home_ + "/BAKS/A.BK", "a");
  Put(home_ + "/BAKS/B.BK", "b");
  // The target is matched regardless of case, so b.bk is the existing B.BK and the rename is
  // refused rather than overwriting it.
  EXPECT_EQ(TrapNumber([&] { files_->Rename("BAKS\\A.BK", "baks\\b.bk"); }), 58);
  EXPECT_EQ(TrapNumber([&] { files_->Rename("BAKS\\NONE.BK", "BAKS\\C.BK"); }), err::FileNotFound);
  // Rename doesn't create a missing target folder, whereas opening for output does.
  EXPECT_EQ(TrapNumber([&] { files_->Rename("BAKS\\A.BK", "NODIR\\C.BK"); }), err::PathNotFound);
  files_->Rename("baks\\a.bk", "BAKS\\OLD\\C.BK");
  EXPECT_EQ(Get(home_ + "/BAKS/OLD/C.BK"), "a");
  // The target matches the source itself here, so this is no clash and just changes the spelling.
  files_->Rename("BAKS\\B.BK", "BAKS\\b.bk");
  EXPECT_EQ(Entries(home_ + "/BAKS"), (std::vector<std::string>{"OLD", "b.bk"}));
  EXPECT_EQ(TrapNumber([&] { files_->MakeDir("BAKS\\b.bk"); }), 75);

  Put(home_ + "/BAKS/D.BK", "d");
  files_->Kill("BAKS\\*.BK");
  EXPECT_EQ(Entries(home_ + "/BAKS"), (std::vector<std::string>{"OLD"}));
  // The first Kill removed the files that matched and left the folder OLD. With nothing left to
  // match, the same call is an error.
  EXPECT_EQ(TrapNumber([&] { files_->Kill("BAKS\\*.BK"); }), err::FileNotFound);
  files_->Kill("baks\\old\\c.bk");
  EXPECT_FALSE(files_->Exists("BAKS\\OLD\\C.BK"));
  Put(shipped_ + "/SYSTEM/X.DAT", "x");
  // A file found just in the shipped tree is refused with 75, not reported as missing, and stays
  // in place.
  EXPECT_EQ(TrapNumber([&] { files_->Kill("SYSTEM\\X.DAT"); }), 75);
  EXPECT_TRUE(fs::exists(shipped_ + "/SYSTEM/X.DAT"));
}

TEST_F(FilesTest, ThePrinterAppendsToItsFileOrFeedsItsCommand) {
  files_->Printer("line 1\r\n");
  files_->Printer("line 2\r\n");
  EXPECT_EQ(Get(home_ + "/PRINTER.TXT"), "line 1\r\nline 2\r\n");
  files_->SetPrinterTarget("PRINT\\out.prn");
  files_->Printer("x");
  EXPECT_EQ(Get(home_ + "/PRINT/out.prn"), "x");

  std::string piped = root_ + "/piped.txt";
  // A leading bar makes the rest a shell command that gets the text as its input. The output is
  // read right after the calls, so Printer has to wait for the command to finish.
  files_->SetPrinterTarget("|cat >> '" + piped + "'");
  files_->Printer("job 1\n");
  files_->Printer("job 2\n");
  EXPECT_EQ(Get(piped), "job 1\njob 2\n");
  // An off-line printer is a device fault, also one that stops reading halfway.
  files_->SetPrinterTarget("|exit 3");
  EXPECT_EQ(TrapNumber([&] { files_->Printer("x"); }), err::DeviceFault);
  files_->SetPrinterTarget("|exec 0<&-; sleep 0");
  // This command closes its input but ends with success, so the fault must come from the write.
  // One mebibyte is more than a pipe holds by default; a short text could vanish into its buffer
  // unnoticed.
  EXPECT_EQ(TrapNumber([&] { files_->Printer(std::string(1 << 20, 'x')); }), err::DeviceFault);
}

TEST_F(FilesTest, TheShellRunsInTheHomeAndReportsAMissingShell) {
  const char* old = std::getenv("SHELL");
  // Copied because the setenv calls below may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  std::string script = root_ + "/shell.sh";
  Put(script, "#!/bin/sh\npwd > where.txt\n");
  fs::permissions(script, fs::perms::owner_all);
  ::setenv("SHELL", script.c_str(), 1);
  files_->Shell();
  // Compared with the canonical path, since the temporary directory may be reached through a
  // symbolic link.
  EXPECT_EQ(Get(home_ + "/where.txt"), fs::canonical(home_).string() + "\n");
  ::setenv("SHELL", (root_ + "/no-such-shell").c_str(), 1);
  EXPECT_EQ(TrapNumber([&] { files_->Shell(); }), err::FileNotFound);
  // The environment belongs to the whole process, so later tests need SHELL back as it was, or
  // absent if it was not set.
  if (old) {
    ::setenv("SHELL", saved.c_str(), 1);
  } else {
    ::unsetenv("SHELL");
  }
  EXPECT_GT(files_->FreeMemory(), 0);
}

}  // namespace
}  // namespace zorp
