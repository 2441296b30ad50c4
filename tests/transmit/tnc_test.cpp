#include "transmit/tnc.h"

#include <gtest/gtest.h>

#include "transmit/detail/tnc_write.h"
#include "transmit_rig.h"

namespace zorp {
namespace {

using test::TxRig;

TEST(TncPause, SpeedAndKindFactors) {
  const struct {
    const char* baud;
    double type, asked, waits;
  } cases[] = {
      {"1200", 0, 0.05, 0.4},
      {"2400", 0, 0.05, 0.2},
      {"4800", 0, 0.05, 0.1},
      {"9600", 0, 0.05, 0.1},
      {"1200", 8, 0.05, 0.8},
      {"4800", 9, 0.05, 0.2},
      {"1200", 0, 1.1, 1.1},
      {"1200", 8, 1.1, 2.2},
      {"4800", 0, 0.1, 0.1},
      {"1200", 0, 0.02, 0.16},
      {"4800", -1, 0.05, 0.1},
      {"4800", 3, 0.05, 0.1},
      // The speed is compared as text: "300" sorts after "1200", "110" before it.
      {"300", 0, 0.05, 0.1},
      {"110", 0, 0.05, 0.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.baud) + " type " + std::to_string(c.type) + " " + std::to_string(c.asked));
    EXPECT_DOUBLE_EQ(TncPauseLength(c.baud, c.type, c.asked), c.waits);
  }
}

TEST(TncPause, OnlyTheLineEndPauseWritesACarriageReturn) {
  TxRig r;
  r.z.set.TNCbaud = "1200";
  TncPause(r.z, 0.1);
  EXPECT_EQ(r.Out(), "");
  const double before = r.Elapsed();
  TncPause(r.z, 0.05);
  EXPECT_EQ(r.Out(), "\r");
  EXPECT_NEAR(r.Elapsed() - before, 0.4, 0.02);
}

TEST(TncPause, MidnightRestartsTheCount) {
  LocalTime late = test::TestStart();
  late.hour = 23;
  late.minute = 59;
  late.second = 59.95;
  test::Rig r(late);
  TncPause(r.z, 0.5);
  // 0.05 s before midnight, then the whole pause counted again from the new day's reading.
  EXPECT_GE(r.platform.clock().Elapsed(), 0.5);
  // The upper bound fails a wait that measures across midnight without noticing that the time of
  // day has dropped back to zero.
  EXPECT_LT(r.platform.clock().Elapsed(), 0.7);
}

TEST(TncCommand, TextThenExactlyOneCarriageReturn) {
  TxRig r;
  TncCommand(r.z, "MYCALL N0CALL");
  ASSERT_EQ(r.tnc().written.size(), 2u);
  EXPECT_EQ(r.tnc().written[0].second, "MYCALL N0CALL");
  EXPECT_EQ(r.tnc().written[1].second, "\r");
  EXPECT_EQ(r.Out().find('\n'), std::string::npos);
  // Without a TNC port nothing fails.
  r.z.tnc.Port1.reset();
  TncCommand(r.z, "D");
}

TEST(ReadTncLine, LinesTimeoutsAndLeadingControls) {
  TxRig r;
  r.tnc().input = "first\rsecond\r";
  EXPECT_EQ(ReadTncLine(r.z, 1), "first");
  EXPECT_EQ(r.z.tnc.TNCbuffer, "second\r");
  EXPECT_EQ(ReadTncLine(r.z, 1), "second");
  EXPECT_EQ(r.z.tnc.TNCreply, "second");

  const double before = r.Elapsed();
  EXPECT_EQ(ReadTncLine(r.z, 1), "");
  EXPECT_NEAR(r.Elapsed() - before, 1.0, 0.02);

  r.tnc().input =
      "\n\x01"
      "cmd:\r";
  EXPECT_EQ(ReadTncLine(r.z, 1), "cmd:");
  r.tnc().input =
      "\r\n\x02"
      "data\r";
  EXPECT_EQ(ReadTncLine(r.z, 1), "");
  EXPECT_EQ(ReadTncLine(r.z, 1),
            "\x02"
            "data");

  // An unended line comes back whole at the time-out and leaves nothing behind.
  r.tnc().input = "partial";
  EXPECT_EQ(ReadTncLine(r.z, 1), "partial");
  EXPECT_EQ(r.z.tnc.TNCbuffer, "");
}

TEST(ReadTncLine, TextArrivingDuringTheWaitIsTaken) {
  TxRig r;
  bool sent = false;
  r.platform.onIdle = [&] {
    if (!sent && r.Elapsed() > 0.3) {
      r.tnc().input = "cmd:\rK1ABC>ZORP:x\r";
      sent = true;
    }
  };
  EXPECT_EQ(ReadTncLine(r.z, 1), "cmd:");
  EXPECT_LT(r.Elapsed(), 0.4);
  EXPECT_EQ(r.z.tnc.TNCbuffer, "K1ABC>ZORP:x\r");
}

TEST(ReadsAsMonitoredLine, FramesAndTncAnswers) {
  const struct {
    const char* line;
    bool frame;
  } rows[] = {
      {"W1ABD>ZORP:!4230.00N/07130.00W-", true},
      {"\nK1ABC-9>ZORP,W1XYZ-1*,WIDE2-1:=4215.50N", true},  // after the line feed of CR LF
      {"p2 W1ABD>ZORP:>status", true},                      // a two-port TNC's port prefix
      {"NOCALL-1*>ZORP:x", true},
      {"cmd:", false},
      {"MYCALL was N0CALL", false},
      {"BT !4230.00N/07130.00W>ZORP QRT @221930z", false},  // an echoed command with a car symbol
      {"*** CONNECTED to W1ABD", false},
      {"AB>ZORP:x", false},           // a source of 2 characters
      {"ABCDEFGHIJK>ZORP:x", false},  // and of 11
      {"W1ABD>ZORP no colon", false},
      {"", false},
  };
  for (const auto& row : rows) EXPECT_EQ(ReadsAsMonitoredLine(row.line), row.frame) << row.line;
  for (const char* start : {"W", "\nW1ABD-", "W1ABD>ZO", "p1 W1A"})
    EXPECT_TRUE(CouldBeginMonitoredLine(start)) << start;
  for (const char* other : {"", "cmd:", "\ncmd:", "EH?", "AB>ZO", "MYCALL N0"})
    EXPECT_FALSE(CouldBeginMonitoredLine(other)) << other;
}

// The TNC keeps printing what it hears while it answers: the refresh finds its prompt among the frames,
// and the frames are decoded afterwards in the order they came, the one still arriving included.
TEST(RefreshTNC, FramesHeardDuringTheExchangeAreKeptInOrder) {
  TxRig r;
  r.tnc().input = "W1A>ZORP:one\r\n\ncmd:\rW1B>ZORP:two\rMYCALL was N0CALL\r\ncmd:\rW1C>ZORP:three\r";
  bool more = false;
  r.platform.onIdle = [&] {
    if (!more && r.Out().find("BT !") != std::string::npos) {
      r.tnc().input += "W1D>ZORP:four\rW1E>ZO";
      more = true;
    }
  };
  RefreshTNC(r.z);
  EXPECT_NE(r.TopSlot(), "TNC not responding");
  EXPECT_EQ(r.z.tnc.TNCbuffer, "W1A>ZORP:one\rW1B>ZORP:two\rW1C>ZORP:three\rW1D>ZORP:four\rW1E>ZO");
  EXPECT_EQ(r.z.tnc.HeldLines, "");
  r.tnc().input = "RP:five\r";
  for (const char* line : {"W1A>ZORP:one", "W1B>ZORP:two", "W1C>ZORP:three", "W1D>ZORP:four", "W1E>ZORP:five"})
    EXPECT_EQ(ReadTncLine(r.z, 1), line);
}

// A flood while a reply is awaited: what is held stays bounded, the rest waits on the port, and
// every frame is read afterwards, in order.
TEST(RefreshTNC, AFloodDuringTheExchangeWaitsOnThePort) {
  TxRig r;
  constexpr int kFrames = 40'000;
  for (int i = 0; i < kFrames; ++i) r.tnc().input += "W1A>ZORP:" + std::to_string(i) + "\r";
  {
    detail::CommandSequence sequence(r.z);
    EXPECT_EQ(ReadTncLine(r.z, 1), "");  // the reply never came: it would stand behind the flood
    EXPECT_LE(r.z.tnc.HeldLines.size(), 64u * 1024u + 4096u);
    EXPECT_GT(r.z.tnc.Port1->Waiting(), 200'000);
  }
  int next = 0;
  for (std::string line = ReadTncLine(r.z, 1); !line.empty(); line = ReadTncLine(r.z, 1)) {
    if (line != "W1A>ZORP:" + std::to_string(next)) break;
    ++next;
  }
  EXPECT_EQ(next, kFrames);
}

// Outside a command sequence every line is the reader's, frames included.
TEST(ReadTncLine, OutsideACommandSequenceFramesAreTheLines) {
  TxRig r;
  r.tnc().input = "W1A>ZORP:one\rW1B>ZO";
  EXPECT_EQ(ReadTncLine(r.z, 1), "W1A>ZORP:one");
  EXPECT_EQ(ReadTncLine(r.z, 1), "W1B>ZO");
  EXPECT_EQ(r.z.tnc.TNCbuffer, "");
}

// On VHF a leading GATE passes and one after WIDE warns. With dual set, that same path passes and
// GATE in fifth place warns.
TEST(PathWarning, WhichPathsWarn) {
  const struct {
    const char* path;
    bool hf, dual;
    const char* firstLine;  // "" when no warning
  } cases[] = {
      {" VIA WIDE,GATE,WIDE", false, false, " You have GATE in your VHF path!  This is bad!  HF "},
      {" VIA GATE", false, false, ""},
      {" VIA GATE,WIDE", false, false, ""},
      {" VIA WIDE,GATE,WIDE", false, true, ""},
      {" VIA WIDE,WIDE,RELAY,WIDE,GATE,WIDE", false, true, " You have GATE in your VHF path!  This is bad!  HF "},
      {" VIA ECHO", true, false, " You have ECHO in your HF path!  Every packet from "},
      {" VIA WIDE,GATE,WIDE", true, false, " Do you really need to digipeat on HF?.  This cuts "},
      {" VIA GATE,WIDE", true, false, ""},
      {" VIA WIDE", false, false, ""},
      {"", true, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto lines = PathWarning(c.path, c.hf, c.dual);
    if (*c.firstLine == '\0') {
      EXPECT_TRUE(lines.empty());
    } else {
      // Must stop the test on failure, because the next line reads the first element.
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines[0], c.firstLine);
    }
  }
  EXPECT_EQ(PathWarning(" VIA ECHO", true, false).size(), 3u);
  EXPECT_EQ(PathWarning(" VIA WIDE,GATE,WIDE", true, false).size(), 2u);
}

TEST(SendPacket, PlainPacketNoticeCueAndTime) {
  TxRig r;
  r.platform.virtualClock().Advance(5);
  SendPacket(r.z, 1, "!4230.00N/07130.00W-Test   ");
  EXPECT_EQ(r.Out(), "!4230.00N/07130.00W-Test\r");
  EXPECT_EQ(r.TopSlot(), "Sending to TNC");
  ASSERT_FALSE(r.platform.tones().empty());
  EXPECT_EQ(r.platform.tones()[0].hz, 3000);
  EXPECT_NEAR(r.z.tnc.LastTxTime, r.z.io.clock().Timer(), 0.01);

  r.z.ui.ScreenOff = true;
  const size_t tones = r.platform.tones().size();
  SendPacket(r.z, 1, ">status");
  EXPECT_EQ(r.platform.tones().size(), tones);
}

TEST(SendPacket, RivOziLooksLikeAMonitoredLine) {
  TxRig r;
  r.z.set.NetMode = -1;
  SendPacket(r.z, 2, ">hello ");
  EXPECT_EQ(r.Out(), "N0CALL>AIR:>hello\r");
}

TEST(SendPacket, ControlCharactersNeverReachTheTnc) {
  TxRig r;
  SendPacket(r.z, 3, ":N0CALL   :hi\x03MYCALL EVIL\rX\x7f");
  EXPECT_EQ(r.Out(), ":N0CALL   :hiMYCALL EVILX\r");
}

TEST(SendPacket, SecondRadioPort) {
  const struct {
    bool hf;
    double dual;
    int kind;
    const char* out;
  } cases[] = {
      {false, 1, 2, "T\r~aT\r|A"}, {true, 1, 2, "T\r|AT\r~a"}, {false, 2, 3, "T\r|0T\r|A"},
      {true, 2, 2, "T\r|AT\r|0"},  {false, 1, 1, "T\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hf) + " dual " + std::to_string(c.dual) + " kind " + std::to_string(c.kind));
    TxRig r;
    r.z.set.UNPROTOpath = "";
    r.z.set.TwoPortXmt = -1;
    r.z.set.HFband = c.hf ? -1 : 0;
    r.z.set.DualPort = c.dual;
    SendPacket(r.z, c.kind, "T");
    EXPECT_EQ(r.Out(), c.out);
  }
}

TEST(SendPacket, PathWarningIsShownAndSoundedButThePacketGoes) {
  TxRig r;
  r.z.set.UNPROTOpath = " VIA WIDE,GATE,WIDE";
  SendPacket(r.z, 2, ">status");
  EXPECT_EQ(r.Out(), ">status\r");
  EXPECT_EQ(r.Row(7), std::string(16, ' ') + " You have GATE in your VHF path!  This is bad!  HF");
  EXPECT_EQ(r.Row(9), std::string(16, ' ') + " YOU. This will totally kill the HF net nationwide");
  // "?" in Morse: dot dot dash dash dot dot, after the cue's one tone.
  int morse = 0;
  for (const auto& t : r.platform.tones())
    if (t.hz == 800) ++morse;
  EXPECT_EQ(morse, 6);

  // The same path on a plain report warns nothing.
  TxRig q;
  q.z.set.UNPROTOpath = " VIA WIDE,GATE,WIDE";
  SendPacket(q.z, 1, ">status");
  EXPECT_EQ(q.Row(7), "");
}

}  // namespace
}  // namespace zorp
