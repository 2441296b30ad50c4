/*
 * Drives a TNC emulation from both ends: a test types into the port as the program would, while an
 * in-memory wire stands in for the radio or network side. Rig ties these together: its wire
 * outlives the FakeWire that the port owns, and its clock and notices reach the port through the
 * settings. Bytes put in the wire's incoming text are taken in when the test calls Waiting or
 * Read, and what the port sends piles up in the written text. Frame and DecodedFrames translate
 * between monitored lines and KISS bytes, so that expectations stay readable. Two tests open a
 * real pseudo-terminal instead.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "base/error_trap.h"
#include "link/kiss_frame.h"
#include "link/kiss_tnc.h"
#include "link/net_feed.h"
#include "link/serial_ports.h"

namespace zorp {
namespace {

// The far side of the link: what the program's emulation wrote, and what the link brings in.
struct Wire {
  // Grows for the life of the rig; a test that wants only later output has to clear it.
  std::string written;
  std::string incoming;
  bool alive = true;
};

// Holds a reference and not a copy, so the test can still feed and inspect the wire after the port
// has taken ownership of this object. The Wire has to outlive it.
class FakeWire : public SerialPort {
 public:
  explicit FakeWire(Wire& w) : w_(w) {}
  std::string Name() const override { return "fake"; }
  int Waiting() override { return static_cast<int>(w_.incoming.size()); }
  std::string Read(int max) override {
    // substr stops at the end of the text, so asking for more than is there returns what is left,
    // and exactly that much is erased.
    std::string out = w_.incoming.substr(0, static_cast<size_t>(max));
    w_.incoming.erase(0, out.size());
    return out;
  }
  void Write(std::string_view bytes) override { w_.written += bytes; }
  bool Alive() const override { return w_.alive; }

 private:
  Wire& w_;
};

// The port comes last so that it is destroyed first, while the wire, clock and notices it refers
// to still exist. A Rig must stay where it was built: the settings' callbacks capture its address.
struct Rig {
  Wire wire;
  // Seconds, moved by hand. Moving it runs nothing by itself; the port sees the new time at its
  // next call.
  double now = 1000;
  std::vector<std::string> notices;
  std::unique_ptr<SerialPort> port;

  // Gives a baseline that a test adjusts before opening the port. The callbacks belong to this
  // rig, so settings must not be shared with another one.
  TncLinkSettings Settings() {
    TncLinkSettings s;
    s.now = [this] { return now; };
    s.notice = [this](std::string_view t) { notices.emplace_back(t); };
    s.myCall = "N0CALL";
    return s;
  }
  void Kiss(TncLinkSettings s) { port = OpenKissTnc(std::make_unique<FakeWire>(wire), std::move(s), "kiss:fake"); }
  void Kiss() { Kiss(Settings()); }
  void Net(TncLinkSettings s) { port = OpenNetFeed(std::make_unique<FakeWire>(wire), std::move(s), "net:fake"); }
  // Waiting goes first because it pulls bytes off the wire and turns them into output; its count
  // is then what Read is asked for.
  std::string ReadAll() { return port->Read(port->Waiting()); }
  // The start-up sequence of the program, as it writes it to a text TNC.
  void StartUp(std::string_view path = " VIA WIDE2-2,WIDE1-1") {
    // Leaves the port in converse mode as N0CALL-7 with the alias RELAY. An empty path gives an
    // UNPROTO without digipeaters.
    port->Write("\x03\x03\x03");
    port->Write("UN ZRP830" + std::string(path) + "\r");
    port->Write("MYCALL N0CALL-7\r");
    port->Write("MYA RELAY\r");
    port->Write("conv\r");
  }
  // The cast is unchecked, so call this only after Kiss or Net has opened the port.
  TncEmulation& emulation() { return static_cast<TncEmulation&>(*port); }
};

std::string Frame(const std::string& line) {
  // Builds the KISS data frame of a monitored line's header and text (test side, through the
  // codec tested byte for byte in ax25_frame_test).
  UiFrame f;
  // The first colon ends the header; later ones belong to the text. In "K1ABC>ZORP,ECHO:>x" gt is
  // 5 and colon is 15, so the path is the 9 characters "ZORP,ECHO".
  const size_t gt = line.find('>'), colon = line.find(':');
  ParseAx25Address(line.substr(0, gt), f.source);
  std::string path = line.substr(gt + 1, colon - gt - 1);
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t comma; (comma = path.find(',', start)) != std::string::npos; start = comma + 1)
    parts.push_back(path.substr(start, comma - start));
  // The last part has no comma after it, so the loop leaves it over. With no comma at all this is
  // the destination alone.
  parts.push_back(path.substr(start));
  ParseAx25Address(parts[0], f.destination);
  for (size_t i = 1; i < parts.size(); ++i) {
    Ax25Address a;
    ParseAx25Address(parts[i], a);
    f.digipeaters.push_back(a);
  }
  f.info = line.substr(colon + 1);
  return KissFrame(0, EncodeUiFrame(f));
}

// One deframer takes the whole stream, so the result keeps the order in which the frames were
// written. The fault is not looked at; a test notices a bad frame by its line not matching.
std::vector<std::string> DecodedFrames(const std::string& stream) {
  KissDeframer d(400);
  std::vector<std::string> lines;
  for (const std::string& data : d.Feed(stream)) {
    FrameFault fault;
    lines.push_back(FrameToLine(data, fault));
  }
  return lines;
}

// Of the six prompts, three answer Ctrl-C and three answer UN, MYCALL and MYA; conv leaves command
// mode and so gives just a line end.
TEST(TncEmulation, AnswersTheStartUpAsATextTncAndSendsConverseLinesAsFrames) {
  Rig r;
  r.Kiss();
  r.StartUp();
  EXPECT_FALSE(r.emulation().CommandMode());
  // Ctrl-C three times, then four commands: each gets its prompt; nothing reached the air.
  EXPECT_EQ(r.ReadAll(), "\r\ncmd:\r\ncmd:\r\ncmd:\r\ncmd:\r\ncmd:\r\ncmd:\r\n");
  EXPECT_EQ(r.wire.written, "");

  // A return sends the line within Write itself, with no Waiting needed in between.
  r.port->Write("!4000.00N/07500.00W-Test\r");
  r.port->Write(":K1ABC    :hello{1\r");
  EXPECT_EQ(DecodedFrames(r.wire.written),
            (std::vector<std::string>{"N0CALL-7>ZRP830,WIDE2-2,WIDE1-1:!4000.00N/07500.00W-Test",
                                      "N0CALL-7>ZRP830,WIDE2-2,WIDE1-1::K1ABC    :hello{1"}));
  EXPECT_EQ(r.emulation().counts().sent, 2);
}

TEST(TncEmulation, CommandsTakenRememberedOrQuietlyAccepted) {
  Rig r;
  r.Kiss();
  r.port->Write("\x03");
  struct Row {
    const char* command;
    const char* reply;  // between the echoed-nothing and the prompt
  } rows[] = {
      {"FLOW on", ""},
      {"BK off", ""},
      {"AUTOLF ON", ""},
      {"HBAUD 1200", ""},
      {"|A", ""},
      {"D", ""},
      {"MY", "MYCALL N0CALL"},
      {"MYCALL k1abc-3", ""},
      {"MYCALL", "MYCALL K1ABC-3"},
      {"MYCALL TOOLONGCALL", "?bad parameter"},
      {"MYCALL", "MYCALL K1ABC-3"},
      {"MYA ECHO/RELAY", ""},
      {"MYALIAS", "MYALIAS ECHO/RELAY"},
      {"U SPCL", ""},
      {"UN", "UNPROTO SPCL"},
      {"UN ZRP830 V WIDE,GATE", ""},
      {"UNPROTO", "UNPROTO ZRP830 VIA WIDE,GATE"},
      {"UN ZRP830 VIA", "?bad parameter"},
      {"UN ZRP830 VIA A,B,C,D,E,F,G,H,I", "?bad parameter"},
      {"UN ZRP830 TO WIDE", "?bad parameter"},
      {"UNPROTO", "UNPROTO ZRP830 VIA WIDE,GATE"},
      {"BT !pos ZORP QRT", ""},
      {"BTEXT", "BTEXT !pos ZORP QRT"},
      {"B E 180 ", ""},
      {"B E x", "?bad parameter"},
      {"", ""},
  };
  // Discards the prompt that Ctrl-C gave, so the first row sees only its own answer.
  r.ReadAll();
  for (const Row& row : rows) {
    r.port->Write(std::string(row.command) + "\r");
    // A silent command gives "\r\ncmd:" alone; one with a reply gives "\r\n", the reply and then
    // "\r\ncmd:".
    const std::string want = std::string(*row.reply ? "\r\n" : "") + row.reply + "\r\ncmd:";
    EXPECT_EQ(r.ReadAll(), want) << row.command;
  }
  EXPECT_EQ(r.wire.written, "");
  r.port->Write("K\r");
  EXPECT_FALSE(r.emulation().CommandMode());
}

TEST(TncEmulation, EditingKeysAndEcho) {
  Rig r;
  r.Kiss();
  r.StartUp("");
  r.ReadAll();
  // Backspace removes the X, leaving "abc"; on the next line Ctrl-X drops "lost" but stays in
  // converse mode.
  r.port->Write("abX\bc\r");
  r.port->Write("lost\x18kept\r");
  r.port->Write("gone\x03");  // Ctrl-C drops the line being typed
  // Read as commands because the Ctrl-C before it also switched the mode.
  r.port->Write("Echo ON\rconv\r");
  r.port->Write("hi\r");
  EXPECT_EQ(DecodedFrames(r.wire.written),
            (std::vector<std::string>{"N0CALL-7>ZRP830:abc", "N0CALL-7>ZRP830:kept", "N0CALL-7>ZRP830:hi"}));
  EXPECT_NE(r.ReadAll().find("hi\r\n"), std::string::npos);  // echoed once echo is on
}

TEST(TncEmulation, NothingGoesOutWithoutACall) {
  Rig r;
  TncLinkSettings s = r.Settings();
  s.myCall.clear();
  r.Kiss(s);
  // The port starts in converse mode, so this line is a packet and not a command. With no call to
  // send it from, it is counted as unsent.
  r.port->Write("!4000.00N/07500.00W-\r");
  EXPECT_EQ(r.wire.written, "");
  EXPECT_EQ(r.emulation().counts().unsent, 1);
}

TEST(TncEmulation, AReopenedLinkHoldsWhatTheProgramLastGaveItsTnc) {
  Rig r;
  TncLinkCounts kept;
  kept.sent = 5;
  TncLinkSettings s = r.Settings();
  // The slash separates two aliases; the frame below is addressed to the first.
  s.alias = "ECHO/RELAY";
  s.unproto = "ZRP830 VIA WIDE2-2";
  s.counts = &kept;
  s.kissDigipeat = true;
  r.Kiss(s);
  EXPECT_EQ(r.ReadAll(), "");  // taken silently
  r.port->Write(">back\r");
  r.wire.incoming = Frame("K1ABC>ZORP,ECHO:>x");
  r.ReadAll();
  EXPECT_EQ(DecodedFrames(r.wire.written),
            (std::vector<std::string>{"N0CALL>ZRP830,WIDE2-2:>back", "K1ABC>ZORP,ECHO*:>x"}));
  // 5 carried over plus the one typed line. The repeated frame went out too, but is counted under
  // digipeated instead.
  EXPECT_EQ(kept.sent, 6);  // counted where the program keeps them, across ports
  EXPECT_EQ(kept.digipeated, 1);
}

TEST(TncEmulation, TwoPortSwitchesAreNotPartOfThePacket) {
  Rig r;
  r.Kiss();
  r.StartUp("");
  // What the program writes with TwoPortXmt: the packet, then the switch and the packet again.
  r.port->Write(">one\r~a>one\r|A");
  r.port->Write(">two\r");
  EXPECT_EQ(DecodedFrames(r.wire.written),
            (std::vector<std::string>{"N0CALL-7>ZRP830:>one", "N0CALL-7>ZRP830:>one", "N0CALL-7>ZRP830:>two"}));
}

TEST(TncEmulation, BeaconEveryTenSecondUnitsToBeacon) {
  Rig r;
  r.Kiss();
  r.StartUp();
  // 6 units of 10 seconds make 60: nothing at 59, one beacon at 60. It goes to BEACON instead of
  // ZRP830 but keeps the UNPROTO path.
  r.port->Write(
      "\x03"
      "BT !4000.00N/07500.00W-ZORP QRT\rB E 6\rconv\r");
  r.now += 59;
  r.port->Waiting();
  EXPECT_EQ(r.wire.written, "");
  r.now += 1;
  r.port->Waiting();
  EXPECT_EQ(DecodedFrames(r.wire.written),
            (std::vector<std::string>{"N0CALL-7>BEACON,WIDE2-2,WIDE1-1:!4000.00N/07500.00W-ZORP QRT"}));
}

TEST(KissTnc, ParametersAreSentFirstAndOnlyWhenSet) {
  {
    Rig r;
    TncLinkSettings s = r.Settings();
    s.kissTxDelay = 30;
    // 300 does not fit the single byte a KISS parameter has, so 255 (FF) is sent; the delay of 30
    // goes out as 1E.
    s.kissTxTail = 300;  // kept to the byte
    r.Kiss(s);
    r.port->Waiting();
    EXPECT_EQ(r.wire.written, std::string("\xC0\x01\x1E\xC0\xC0\x04\xFF\xC0", 8));
  }
  {
    Rig r;
    TncLinkSettings s = r.Settings();
    s.kissPersistence = 63;
    s.kissSlotTime = 10;
    r.Kiss(s);
    r.port->Waiting();
    EXPECT_EQ(r.wire.written, std::string("\xC0\x02\x3F\xC0\xC0\x03\x0A\xC0", 8));
  }
  Rig none;
  none.Kiss();
  none.port->Waiting();
  EXPECT_EQ(none.wire.written, "");
}

// On a pseudo-terminal the KISS TNC is whatever program attaches: each one gets the parameters
// first, and nothing is sent while nobody is there.
TEST(KissTnc, OnAPseudoTerminalEveryAttachGetsTheParametersFirst) {
  TncLinkSettings s;
  s.kissTxDelay = 30;
  auto pty = OpenSerialDevice("pty", 9600, {});
  // Taken before the move below empties pty; the peer opens the device by this name.
  const std::string name = pty->Name();
  auto port = OpenKissTnc(std::move(pty), s, "kiss:" + name);
  EXPECT_FALSE(port->Connected());
  EXPECT_EQ(port->Waiting(), 0);
  // The second round shows that the parameters are sent again to a new peer, not once per port.
  for (int attach = 0; attach < 2; ++attach) {
    SCOPED_TRACE(attach);
    // O_NOCTTY keeps the terminal from becoming the test's controlling one, and O_NONBLOCK keeps a
    // read from hanging.
    const int peer = ::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(peer, 0);
    EXPECT_TRUE(port->Connected());
    // Gives the link a turn in which to notice the peer and send the parameters.
    port->Waiting();
    std::string got;
    // The four bytes may come in pieces, so they are gathered over at most 100 waits of 10 ms,
    // about a second.
    for (int i = 0; i < 100 && got.size() < 4; ++i) {
      pollfd p{peer, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      char buf[64];
      const ssize_t n = ::read(peer, buf, sizeof buf);
      if (n > 0) got.append(buf, static_cast<size_t>(n));
    }
    EXPECT_EQ(got, std::string("\xC0\x01\x1E\xC0", 4));
    ::close(peer);
    // A peer that leaves ends the connection but not the port, which waits for the next one.
    EXPECT_FALSE(port->Connected());
    EXPECT_TRUE(port->Alive());
  }
}

TEST(KissTnc, HeardFramesBecomeMonitoredLinesAndBadOnesAreCounted) {
  Rig r;
  r.Kiss();
  r.StartUp();
  r.ReadAll();
  // Each piece lands in its own count: bytes before the first frame as garbage, the short frame as
  // malformed, the command as a command. The explicit lengths are needed because the literals
  // contain zero bytes. The last frame has a return inside its text; its line ends there, so the
  // rest cannot pass as a second packet.
  r.wire.incoming = "junk" + Frame("K1ABC-9>ZORP,WIDE1*,WIDE2-1:!4000.00N/07500.00W>") +
                    std::string("\xC0\x00\x01\x02\xC0", 5) +  // a frame far too short for two addresses
                    std::string("\xC0\x06\x00\xC0", 4) +      // a KISS command from the TNC
                    Frame("W2XYZ>ZIP:>line\rK9FAKE>ZIP:!injected");
  EXPECT_EQ(r.ReadAll(), "K1ABC-9>ZORP,WIDE1*,WIDE2-1:!4000.00N/07500.00W>\r\nW2XYZ>ZIP:>line\r\n");
  // A reference, so the check of cut at the end sees the count as it is then.
  const TncLinkCounts& c = r.emulation().counts();
  EXPECT_EQ(c.heard, 2);
  EXPECT_EQ(c.garbage, 1);
  EXPECT_EQ(c.malformed, 1);
  EXPECT_EQ(c.commands, 1);

  // A frame heard in command mode starts on a line of its own.
  r.port->Write("\x03");
  r.wire.incoming = Frame("K1ABC>ZIP:>x");
  EXPECT_EQ(r.ReadAll(), "\r\ncmd:\r\nK1ABC>ZIP:>x\r\n");

  // The port goes away in the middle of a frame.
  r.wire.incoming = Frame("K1ABC>ZIP:>y").substr(0, 9);
  // Takes in the nine bytes, which lack the closing C0. Once the wire is dead, the frame still
  // open is counted as cut.
  r.port->Waiting();
  r.wire.alive = false;
  EXPECT_FALSE(r.port->Alive());
  r.port->Waiting();
  EXPECT_EQ(c.cut, 1);
}

TEST(KissTnc, DigipeatsForMycallAndTheAliasOnlyWhenAskedAndOncePerFrameIn30s) {
  // Only the first address not yet repeated matters. In the MYCALL row W1X is already marked, so
  // N0CALL-7 is next; the star then moves, as a line shows it on the last repeated address.
  struct Row {
    const char* what;
    bool digipeat;
    const char* heard;
    const char* repeated;  // "" for none
  } rows[] = {
      {"off by default", false, "K1ABC>ZORP,RELAY,WIDE2-2:>x", ""},
      {"the alias", true, "K1ABC>ZORP,RELAY,WIDE2-2:>x", "K1ABC>ZORP,RELAY*,WIDE2-2:>x"},
      {"MYCALL with its SSID", true, "K1ABC>ZORP,W1X*,N0CALL-7:>x", "K1ABC>ZORP,W1X,N0CALL-7*:>x"},
      {"MYCALL without the SSID is another station", true, "K1ABC>ZORP,N0CALL:>x", ""},
      {"already repeated", true, "K1ABC>ZORP,RELAY*:>x", ""},
      {"not the next one", true, "K1ABC>ZORP,WIDE2-2,RELAY:>x", ""},
      {"no path", true, "K1ABC>ZORP:>x", ""},
      {"an own frame", true, "N0CALL-7>ZORP,RELAY:>x", ""},
  };
  for (const Row& row : rows) {
    // A new rig for each row, so that no row is held back by frames an earlier one repeated.
    Rig r;
    TncLinkSettings s = r.Settings();
    s.kissDigipeat = row.digipeat;
    r.Kiss(s);
    r.StartUp();
    r.wire.incoming = Frame(row.heard);
    r.ReadAll();
    std::vector<std::string> want;
    if (*row.repeated) want.push_back(row.repeated);
    EXPECT_EQ(DecodedFrames(r.wire.written), want) << row.what;
  }

  Rig r;
  TncLinkSettings s = r.Settings();
  s.kissDigipeat = true;
  r.Kiss(s);
  r.StartUp();
  const std::string frame = Frame("K1ABC>ZORP,RELAY:>x");
  r.wire.incoming = frame;
  r.port->Waiting();
  // At 29 s the copy is suppressed, at 30 s it is repeated. The suppressed copy does not restart
  // the time, or the third would come only 1 s after it.
  r.now += 29;
  r.wire.incoming = frame;  // the same frame from another digipeater's copy
  r.port->Waiting();
  EXPECT_EQ(DecodedFrames(r.wire.written).size(), 1u);
  r.now += 1;
  r.wire.incoming = frame;
  r.port->Waiting();
  EXPECT_EQ(DecodedFrames(r.wire.written).size(), 2u);
  EXPECT_EQ(r.emulation().counts().digipeated, 2);
}

TEST(KissTnc, DigipeatingChangesOnlyTheRepeatedBit) {
  Rig r;
  TncLinkSettings s = r.Settings();
  s.kissDigipeat = true;
  r.Kiss(s);
  r.StartUp();
  // A response frame: command bit off on the destination, on on the source (data from byte 2).
  std::string frame = Frame("K1ABC>ZORP,RELAY:>x");
  // Addresses take 7 bytes each, and the last holds the flag in its top bit: byte 6 for the
  // destination, 13 for the source, 20 for the digipeater. The 2 skips the opening C0 and the type
  // byte.
  frame[2 + 6] = static_cast<char>(frame[2 + 6] & 0x7F);
  frame[2 + 13] = static_cast<char>(frame[2 + 13] | 0x80);
  r.wire.incoming = frame;
  r.ReadAll();
  std::string want = frame;
  want[2 + 20] = static_cast<char>(want[2 + 20] | 0x80);
  EXPECT_EQ(r.wire.written, want);
}

TEST(NetFeed, LoginCommentsLinesAndTransmitOnlyWhenAsked) {
  Rig r;
  TncLinkSettings s = r.Settings();
  s.netLogin = "LOGIN {MYCALL}";
  r.Net(s);
  // The three kinds of line end are all taken, and empty lines vanish. Lines starting with #
  // become notices without the mark and its spaces. The last piece has no line end yet, so it is
  // held back.
  r.wire.incoming =
      "# feed-test 1.0\r\nK1ABC>ZORP,TCPIP*:!4000.00N/07500.00W>\n#  login N0CALL accepted\r\n\r\n"
      "W2XYZ>ZIP:>one\rW3XYZ>ZIP:>part";
  EXPECT_EQ(r.ReadAll(), "K1ABC>ZORP,TCPIP*:!4000.00N/07500.00W>\r\nW2XYZ>ZIP:>one\r\n");
  EXPECT_EQ(r.wire.written, "LOGIN N0CALL\r\n");
  EXPECT_EQ(r.notices, (std::vector<std::string>{"feed-test 1.0", "login N0CALL accepted"}));

  r.StartUp();
  // Removes the login line, so that anything found below could only come from the packet.
  r.wire.written.clear();
  r.port->Write(">status\r");
  EXPECT_EQ(r.wire.written, "");  // listening only
  EXPECT_EQ(r.emulation().counts().unsent, 1);

  Rig t;
  // Taken afresh from t, because the callbacks in the old settings point into r.
  s = t.Settings();
  s.netTransmit = true;
  t.Net(s);
  t.StartUp();
  t.port->Write(">status\r");
  EXPECT_EQ(t.wire.written, "N0CALL-7>ZRP830,WIDE2-2,WIDE1-1:>status\r\n");
}

TEST(NetFeed, NoLoginWhenEmptyAndOverLongLinesDropped) {
  Rig r;
  r.Net(r.Settings());
  // The long line is dropped up to its own end, leaving the one behind it whole.
  r.wire.incoming = std::string(600, 'x') + "\r\nK1ABC>ZIP:>ok\r\n";
  EXPECT_EQ(r.ReadAll(), "K1ABC>ZIP:>ok\r\n");
  EXPECT_EQ(r.wire.written, "");
  EXPECT_EQ(r.emulation().counts().overLong, 1);
  // Each complete placeholder is replaced; the unfinished one stays as typed.
  EXPECT_EQ(NetLoginLine("{MYCALL}/{MYCALL}{MY", "K1A"), "K1A/K1A{MY");
}

// What may carry a passcode never stands on the screen.
TEST(NetFeed, AMaskedLoginShowsNothingAfterTheCall) {
  // Text is shown up to and including the placeholder, and stars replace whatever follows, even a
  // "-7". Without a placeholder the whole login is hidden.
  const struct {
    const char* login;
    const char* shown;
  } rows[] = {{"", ""},
              {"LOGIN {MYCALL} 12345 zorp 1", "LOGIN {MYCALL} ****"},
              {"  {MYCALL}-7 12345", "{MYCALL} ****"},
              {"LOGIN {MYCALL}", "LOGIN {MYCALL}"},
              {"LOGIN K1ABC 12345", "****"},
              {"12345", "****"}};
  for (const auto& row : rows) EXPECT_EQ(MaskedLogin(row.login), row.shown) << row.login;
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// A wire that brings far more than the program has read yet: the link takes only what it has room
// for (the rest stays with the wire, where flow control holds the sender back) and loses nothing,
// however small the program's reads.
TEST(TncEmulation, ReadsTheWireOnlyWhileItHasRoomAndDropsNothing) {
  for (const bool kiss : {true, false}) {
    Rig r;
    if (kiss) r.Kiss();
    else r.Net(r.Settings());
    r.ReadAll();
    // As output this is about 369,000 bytes, over eleven times the 32 KiB limit, so the link has
    // to stop and resume many times.
    constexpr int kFrames = 20'000;
    for (int i = 0; i < kFrames; ++i) {
      const std::string line = "K1ABC>ZORP:>" + std::to_string(i);
      r.wire.incoming += kiss ? Frame(line) : line + "\n";
    }
    const size_t offered = r.wire.incoming.size();
    EXPECT_LE(static_cast<size_t>(r.port->Waiting()), 32u * 1024u) << kiss;
    // A single Waiting may take less than 32 KiB off the wire; the rest must still be there.
    EXPECT_GT(r.wire.incoming.size(), offered - 32u * 1024u) << kiss;
    std::string got;
    // Both places have to be empty, since lines can remain in the port after the wire runs dry.
    // The cap on reads ends the loop if the port gets stuck.
    for (int reads = 0; reads < 1'000'000 && r.wire.incoming.size() + static_cast<size_t>(r.port->Waiting()) > 0;
         ++reads)
      got += r.port->Read(100);
    std::string want;
    for (int i = 0; i < kFrames; ++i) want += "K1ABC>ZORP:>" + std::to_string(i) + "\r\n";
    EXPECT_EQ(got, want) << kiss;
    EXPECT_EQ(r.emulation().counts().heard, kFrames);
    EXPECT_EQ(r.emulation().counts().lostOutput, 0);
  }
}

TEST(LinkPortNames, KissWrapsAnyOtherDeviceAndNetTakesHostPort) {
  auto port = OpenSerialDevice("KISS:pty", 9600, {});
  ASSERT_NE(port, nullptr);
  // The prefix is accepted in capitals but reported in small letters, followed by the actual
  // device. rfind from position 0 tests only the start of the name.
  EXPECT_EQ(port->Name().rfind("kiss:/dev/", 0), 0u) << port->Name();
  for (const char* bad : {"kiss:sim:", "kiss:", "kiss:kiss:pty", "kiss:net:localhost:1", "net:nohostport", "net:pty"}) {
    // Stays 0 if nothing is thrown, so a name that opens by mistake fails the check below.
    int number = 0;
    try {
      OpenSerialDevice(bad, 9600, {});
    } catch (const TrapError& e) {
      number = e.number;
    }
    EXPECT_TRUE(number == err::BadFileName || number == err::BadFileNumber) << bad << " " << number;
  }
}

}  // namespace
}  // namespace zorp
