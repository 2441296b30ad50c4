/*
 * Runs the two full-screen terminals against a scripted operator and a scripted TNC or device.
 * Each terminal call blocks until it is left, so a test first queues its steps, and the platform's
 * idle hook plays them from inside the call. What was sent, shown and restored is checked after it
 * returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "transmit/terminal.h"
#include "transmit/tnc.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

using Lines = std::vector<std::string>;

// Special keys arrive as a zero byte and a code. The explicit length 1 is needed, since a string
// built from the bare literal would end at the zero and be empty.
const std::string kAltX = std::string("\0", 1) + static_cast<char>(45);
const std::string kF8 = std::string("\0", 1) + static_cast<char>(66);

// Plays the operator and the TNC once the terminal is up: each step runs once, at an idle moment
// when the previous key has been taken and what the TNC sent has been read.
struct TermRig : test::TxRig {
  std::vector<std::function<void()>> steps;
  // Tests compare this with steps.size() at the end; otherwise checks inside steps that never ran
  // would go unnoticed.
  size_t next = 0;
  TermRig() {
    platform.onIdle = [this] {
      if (next >= steps.size() || platform.KeysWaiting() > 0 || !tnc().input.empty()) return;
      // These are the banners of the two terminals. Until one is up, idle moments belong to the
      // preparation, and a key pushed then could be taken too early.
      if (!ScreenHas("hit ESC  **") && !ScreenHas("Hit ESC to return")) return;
      steps[next++]();
    };
  }
  void Key(const std::string& k) {
    // The text is captured by value because the step runs long after Key has returned.
    steps.push_back([this, k] { platform.PushKey(k); });
  }
  void FromTnc(const std::string& text) {
    steps.push_back([this, text] { tnc().input += text; });
  }
  bool ScreenHas(const std::string& text) {
    for (int row = 1; row <= z.ui.ScreenRows; ++row)
      if (z.io.screen().RowText(row).find(text) != std::string::npos) return true;
    return false;
  }
};

// The Ctrl-C shares a line with FLOW on because no carriage return is sent between them.
const Lines kPrepared = {
    "\x03"
    "FLOW on",
    "BK off", "Echo ON"};
const Lines kRestored = {"Echo OFF", "FLOW off", "MCON off", "D", "CONV"};

Lines Join(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(TncTerminal, OperatorEntryTypingAndTheRestore) {
  TermRig r;
  r.z.ui.ScreenPage = Page::Map;
  r.Key("m");
  r.FromTnc("m");
  // The backspace goes to the TNC as a byte of its own, so the line sent holds both m and \x08,
  // while the backslash the TNC answers with is kept off the screen.
  r.Key("\x08");
  r.FromTnc("\\cmd:\r");  // the TNC shows the deletion as "\"
  r.Key("\r");
  r.FromTnc("\r\nok\r\n");
  r.steps.push_back([&r] { EXPECT_EQ(r.z.ui.ScreenPage, Page::TncTerminal); });
  r.Key("\x1b");
  TncTerminal(r.z, "T", "Entering CMD: mode...");
  // Leaving with ESC sends another Ctrl-C first, so the first restore line is spelled out here and
  // the rest come from kRestored.
  EXPECT_EQ(r.Lines(), Join(Join(kPrepared, {"m\x08"}), Join({"\x03"
                                                              "Echo OFF"},
                                                             Lines(kRestored.begin() + 1, kRestored.end()))));
  EXPECT_TRUE(r.ScreenHas("Entering CMD: mode..."));
  EXPECT_TRUE(r.ScreenHas("***  ZORP is suspended.   Hit F8 to toggle HSP.   To restore   ZORP, hit ESC  **"));
  EXPECT_TRUE(r.ScreenHas("cmd:"));
  EXPECT_TRUE(r.ScreenHas("ok"));
  EXPECT_FALSE(r.ScreenHas("\\"));
  EXPECT_EQ(r.z.ui.ScreenPage, Page::Map);
  EXPECT_EQ(r.z.ui.QueuedKey, " ");
  EXPECT_EQ(r.z.rx.ActivityLabel, "");
}

// Alt-X ends the terminal without any of the kRestored lines, so K is the last thing sent.
TEST(TncTerminal, ConnectedStationGetsQrvAndKAndAltXLeavesTheTncAsItIs) {
  TermRig r;
  r.Key(kAltX);
  TncTerminal(r.z, "T", "*** CONNECTED to K1ABC");
  EXPECT_EQ(r.Lines(), Join(kPrepared, {"K"}));
  EXPECT_TRUE(r.ScreenHas("*** CONNECTED to K1ABC"));
  // Q R V in Morse: dash dash dot dash, dot dash dot, dot dot dot dash.
  int marks = 0;
  for (const auto& t : r.platform.tones())
    if (t.hz == 800) ++marks;
  EXPECT_EQ(marks, 11);
}

// With no steps queued nothing resets the idle count. The time-out takes the restoring way out, as
// the closing CONV shows.
TEST(TncTerminal, IdleTimeOutByBand) {
  for (bool hf : {false, true}) {
    SCOPED_TRACE(hf ? "HF" : "VHF");
    TermRig r;
    r.z.set.HFband = hf ? -1 : 0;
    TncTerminal(r.z, "T", "Entering CMD: mode...");
    const double limit = hf ? 360 : 240;
    EXPECT_GT(r.Elapsed(), limit);
    EXPECT_LT(r.Elapsed(), limit + 2);
    EXPECT_EQ(r.Lines().back(), "CONV");
  }
}

TEST(TncTerminal, SharedPortGpsAndF8) {
  TermRig r;
  r.z.set.HSPmode = -1;
  r.steps.push_back([&r] { EXPECT_FALSE(r.tnc().dtr); });  // "G" starts on the GPS
  r.Key(kF8);
  r.steps.push_back([&r] { EXPECT_TRUE(r.tnc().dtr); });
  r.Key(kF8);
  r.steps.push_back([&r] { EXPECT_FALSE(r.tnc().dtr); });
  // ESC comes while the GPS has the port, so the checks below prove that leaving hands it back.
  r.Key("\x1b");
  TncTerminal(r.z, "G", "Entering HSP: mode...");
  EXPECT_EQ(r.next, r.steps.size());
  EXPECT_TRUE(r.tnc().dtr);  // back on the TNC at the end
  EXPECT_FALSE(r.z.tnc.HspOnGps);
}

TEST(TncTerminal, F8LeavesAPlainTncPortAlone) {
  TermRig r;
  // DTR is raised by hand so that a wrong switch to the GPS would show as a drop.
  r.tnc().dtr = true;
  r.Key(kF8);
  r.Key("\x1b");
  TncTerminal(r.z, "T", "Entering CMD: mode...");
  EXPECT_EQ(r.next, r.steps.size());
  EXPECT_TRUE(r.tnc().dtr);
  EXPECT_FALSE(r.z.tnc.HspOnGps);
}

TEST(TncTerminal, OnlyWithATncPort) {
  TermRig r;
  r.z.set.TncPortOn = 0;
  r.platform.PushKey("x");
  TncTerminal(r.z, "T", "Entering CMD: mode...");
  EXPECT_EQ(r.Out(), "");
  // The key is still queued, so the terminal returned before reading the keyboard.
  EXPECT_EQ(r.platform.KeysWaiting(), 1u);
}

TEST(DeviceTerminal, NotConfigured) {
  TermRig r;
  DeviceTerminal(r.z, "W");
  EXPECT_EQ(r.Row(r.z.ui.ScreenRows - 1), "COMM port not activated for that device...");
}

TEST(DeviceTerminal, TypingEchoAndWhatTheDeviceSends) {
  TermRig r;
  r.platform.channelOf = [](std::string_view name) { return name == "COM2:" ? 2 : 1; };
  r.z.set.WxDevice = -1;
  r.z.tnc.Port2 = r.platform.OpenPort("COM2:", 2400);
  ScriptedChannel& dev = r.platform.channel(2);
  r.Key("a");
  r.Key("b");
  r.Key("\x08");
  r.steps.push_back([&r] {
    // The backspace wiped the b from the typing row, yet the device still receives a, b and the
    // backspace.
    EXPECT_EQ(r.Row(r.z.ui.ScreenRows),
              "a                                       [ ***  Hit ESC to return to ZORP *** ]");
  });
  r.Key("\r");
  r.steps.push_back([&dev] { dev.input = "WX READY\r\n"; });
  r.Key("\x1b");
  DeviceTerminal(r.z, "W");
  std::string sent;
  for (const auto& w : dev.written) sent += w.second;
  // Enter reaches a device as carriage return and line feed, while the TNC gets a carriage return
  // alone.
  EXPECT_EQ(sent, "ab\x08\r\n");
  EXPECT_EQ(r.Row(1), "Enter next ZORP command...");
  EXPECT_EQ(r.next, r.steps.size());
}

}  // namespace
}  // namespace zorp
