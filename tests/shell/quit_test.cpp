/*
 * Runs Quit on in-memory files and a virtual clock and checks what each answer to its prompt does:
 * ESC ends at once, Q and X restore the TNC and save, and anything else returns to the program.
 * The end of the program shows up as a thrown ProgramEnd. QuitRig records the prompt and can
 * answer it, and its file object tells what was opened and written. The last test takes the whole
 * path from start-up through the main loop.
 */
#include "shell/quit.h"

#include <gtest/gtest.h>

#include "base/memory_files.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "test_rig.h"

namespace zorp {
namespace {

struct QuitRig {
  // The rig's unique_ptr owns the files; the raw pointer only looks into them and is valid while
  // the rig lives. It must stay declared before rig, because members are initialised in that
  // order.
  QuitRig() : files(new test::MemoryFiles), rig(test::TestStart(), std::unique_ptr<Files>(files)) {
    rig.platform.onIdle = [this] {
      const std::string row = rig.z.io.screen().RowText(rig.z.ui.ScreenRows);
      // Rows without a question mark are passed over, so promptSeen outlives the prompt's removal
      // from the screen.
      if (row.find("?") != std::string::npos) promptSeen = RTrim(row);
      // The operator answers once the prompt is up.
      if (!answer.empty()) rig.platform.PushKey(answer);
      // Emptied so that the answer is sent once and not at every idle call.
      answer.clear();
    };
  }
  test::MemoryFiles* files;
  test::Rig rig;
  std::string promptSeen;
  std::string answer;
  std::string Row(int row) { return rig.z.io.screen().RowText(row); }
};

const char* const kPrompt = " Quit with changes, eXit and save, ESC with no saves, any key to resume ? _";

TEST(Quit, EscEndsAtOnceWithoutRestoreOrSave) {
  QuitRig q;
  q.rig.z.ui.FileName = "MAPS\\USA.MAP";
  q.answer = "\x1b";
  EXPECT_THROW(Quit(q.rig.z), ProgramEnd);
  EXPECT_EQ(q.promptSeen, kPrompt);
  EXPECT_TRUE(q.files->opened.empty());             // RESTORE.TNC never opened
  EXPECT_EQ(q.rig.z.ui.FileName, "MAPS\\USA.MAP");  // no backup named
}

TEST(Quit, QAndXRestoreTheTncAndSaveUnderTheirNames) {
  const struct {
    const char* key;
    bool asks;  // "Q" asks for the name ("BACKUP.BK" offered), "X" saves without asking
  } cases[] = {{"q", true}, {"Q", true}, {"x", false}, {"X", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    QuitRig q;
    q.files->content["SYSTEM\\RESTORE.TNC"] = "* comment\r\nMCOM OFF\r\n";
    q.rig.platform.PushKey(c.key);
    if (c.asks) q.rig.platform.PushKey("\r");
    EXPECT_THROW(Quit(q.rig.z), ProgramEnd);
    // Stops the test before the indexing below if the count is wrong. The order matters too: the
    // TNC is restored before the backup is written.
    ASSERT_EQ(q.files->opened.size(), 2u);
    EXPECT_EQ(q.files->opened[0], "SYSTEM\\RESTORE.TNC");
    EXPECT_EQ(q.files->opened[1], "BAKS\\BACKUP.BK");
    EXPECT_EQ(q.files->content.count("BAKS\\BACKUP.BK"), 1u);
    // The row where a missing restore file would be reported stays blank.
    EXPECT_EQ(RTrim(q.Row(q.rig.z.ui.ScreenRows - 4)), "");
  }
}

TEST(Quit, MissingRestoreFileIsReportedAndTheQuitGoesOn) {
  QuitRig q;
  q.rig.z.trap.Installed = true;
  q.rig.platform.PushKey("X");
  EXPECT_THROW(Quit(q.rig.z), ProgramEnd);
  EXPECT_EQ(RTrim(q.Row(q.rig.z.ui.ScreenRows - 4)), " File SYSTEM\\RESTORE.TNC not found!...");
  EXPECT_EQ(q.files->content.count("BAKS\\BACKUP.BK"), 1u);
}

TEST(Quit, AnyOtherKeyEnterOrSilenceResumes) {
  for (const char* key : {"A", "\r", " ", ""}) {
    SCOPED_TRACE(key);
    QuitRig q;
    // The empty string stands for silence: no key is sent and the prompt has to time out on the
    // virtual clock.
    if (*key) q.rig.platform.PushKey(key);
    const double start = q.rig.z.io.clock().Elapsed();
    EXPECT_NO_THROW(Quit(q.rig.z));
    EXPECT_TRUE(q.files->opened.empty());
    EXPECT_EQ(RTrim(q.Row(q.rig.z.ui.ScreenRows)), "");  // the prompt is taken away again
    if (!*key) {
      EXPECT_GT(q.rig.z.io.clock().Elapsed() - start, 30);  // the prompt gives up after 30 s
    }
  }
}

TEST(Quit, QuitKeyInTheLoopEndsTheProgram) {
  QuitRig q;
  // Start-up needs a map list and a map to draw.
  q.files->content["MAPLISTS\\MAPLIST.USA"] = "40,lat\r\n75,lon\r\n64,range\r\n1,maps\r\n* BEGIN *\r\nT,40,75,100\r\n";
  q.files->content["MAPS\\T.MAP"] = "41,\r\n76,\r\n100,\r\n0,\r\n0,\r\n0,\r\n0,\r\nLineFormat\r\n";
  StartOptions o;
  o.OwnCall = "N0CALL";
  StartUp(q.rig.z, o);
  q.rig.z.trap.Installed = true;
  for (int i = 0; i < 10; ++i) MainTurn(q.rig.z);  // idle turns first
  // The main loop takes the Q as its command, and the X then answers the prompt that Quit puts up.
  q.rig.platform.PushKey("Q");
  q.rig.platform.PushKey("X");
  EXPECT_THROW(MainLoop(q.rig.z), ProgramEnd);
  EXPECT_EQ(q.files->content.count("BAKS\\BACKUP.BK"), 1u);
}

}  // namespace
}  // namespace zorp
