// Every line prompt leaves its answer in sight: a long question is cut before "? ", and an answer
// longer than the room scrolls so that its end and the cursor show.
#include <gtest/gtest.h>

#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "storage/new_user_setup.h"
#include "storage/setup_answers.h"
#include "storage/setup_menus.h"
#include "storage/storage_rig.h"

namespace zorp {
namespace {

using test::StorageRig;

// The prompt row once the typed keys are taken and the prompt waits for more; then Enter.
struct PromptRowWhileTyping {
  PromptRowWhileTyping(StorageRig& r, const std::string& typed) {
    for (char c : typed) r.rig.platform.PushKey(std::string(1, c));
    r.rig.platform.onIdle = [this, &r] {
      if (!row.empty()) return;
      row = r.Row(r.rig.z.ui.ScreenRows - 2);
      r.rig.platform.PushKey("\r");
    };
  }
  std::string row;
};

TEST(PromptRoom, TheAnswerShowsWhateverTheQuestionsLength) {
  const std::string port = "tcp:127.0.0.1:18731";
  const std::string longQuestion(90, 'Q');
  const struct {
    const char* name;
    std::string question;
    bool secret;
    std::string shown;  // the whole prompt row
  } cases[] = {
      {"room to spare", "Port", false, PadTo(" Port? " + port + "_", 80)},
      {"a question of 75 columns", std::string(74, 'Q'), false, " " + std::string(74, 'Q') + "? 31_"},
      {"a question beyond the row", longQuestion, false, " " + std::string(76, 'Q') + "? 1"},
      {"a long secret", std::string(60, 'Q'), true, " " + std::string(60, 'Q') + "? " + std::string(16, '*') + "_"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StorageRig r;
    r.rig.z.ui.ScreenRows = 25;
    PromptRowWhileTyping seen(r, port);
    std::string typed;
    if (c.secret) {
      typed = AskSecretLine(r.rig.z, c.question);
    } else {
      std::string answer;
      double unused = 0;
      AskLine(r.rig.z, answer, unused, c.question);
      typed = r.rig.z.ui.RawLine;
    }
    EXPECT_EQ(seen.row, c.shown);
    EXPECT_EQ(typed, port);  // the whole line is taken, not only what showed
  }
}

// SETUP-Comm: the port in force and the new answer are both on the prompt row, the choices above it.
TEST(PromptRoom, CommPortQuestionsShowTheCurrentPortAndTheAnswer) {
  const struct {
    char key;
    const char* question;
  } cases[] = {{'T', " TNC port [tcp:127.0.0.1:18731]? "}, {'D', " Device port [tcp:127.0.0.1:18731]? "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    StorageRig r;
    Zorp& z = r.rig.z;
    z.ui.ScreenRows = 25;
    z.set.TncPortOn = -1;
    z.set.TNCport = c.key == 'T' ? "tcp:127.0.0.1:18731" : "COM1:";
    z.set.DevicePort = c.key == 'D' ? "tcp:127.0.0.1:18731" : "NONE";
    std::string choices;
    r.rig.platform.PushKey("C");
    r.rig.platform.PushKey(std::string(1, c.key));
    PromptRowWhileTyping seen(r, "tcp:127.0.0.1:18732");
    const auto shown = r.rig.platform.onIdle;
    r.rig.platform.onIdle = [&] {
      if (seen.row.empty() && Instr(r.Row(23), "port [") > 0) choices = r.Row(21);
      shown();
    };
    SetupMenu(z);
    EXPECT_EQ(RTrim(seen.row), c.question + std::string("tcp:127.0.0.1:18732_"));
    EXPECT_NE(Instr(choices, "tcp:host:port"), 0);
  }
}

// The set-up's questions with many choices list them on the row above and stay short themselves.
TEST(PromptRoom, TheSetUpListsLongChoicesAboveTheQuestion) {
  StorageRig r;
  Zorp& z = r.rig.z;
  z.ui.ScreenRows = 25;
  std::string kinds, device;
  // Not dual band, the clock and its zone as offered.
  test::SetupAnswers answers(
      r.rig,
      {{"Radio CALLSIGN", "n0call"}, {"Enter TNC port", "1"}, {"Type of TNC", "kiss"}, {"Other COMM port", "n"}});
  answers.watch = [&] {
    if (kinds.empty() && Instr(r.Row(23), "Type of TNC") > 0) kinds = r.Row(22) + "\n" + r.Row(23);
    else if (device.empty() && Instr(r.Row(23), "Other COMM port") > 0) device = r.Row(21) + "\n" + r.Row(23);
  };
  NewUserSetup(z);
  EXPECT_EQ(kinds, PadTo(" TNCs: AEA, Dual-Pico, KANTRONICS, KIss, PacComm, TH-D7, Net feed or OTHER", 80) + "\n" +
                       PadTo(" Type of TNC [OTHER]? _", 80));
  EXPECT_EQ(device, PadTo(" Ports: 1-4 (COM1-4), None, a device (/dev/ttyUSB0), tcp:host:port, pty, sim:", 80) + "\n" +
                        PadTo(" Other COMM port for a GPS/WX/DF [N]? _", 80));
  EXPECT_EQ(z.set.TNCtype, 5);      // KISS, as the answer named it
  EXPECT_EQ(RTrim(r.Row(22)), "");  // the list goes with its question
}

}  // namespace
}  // namespace zorp
