// Bytes from a network feed's server: the feed's reader alone and then behind the program's TNC port.
// The first byte sets the login (with or without {MYCALL}) and whether own packets go out over the
// feed; the next few split the rest into pieces (fuzz::Pieces), as a TCP stream may cut its lines
// anywhere. Whatever the server sends, no line handed over holds a line end of its own or runs past
// the feed's line cap, a comment line never reaches the decoder, and the program's receive step takes
// every line there is.
#include <memory>

#include "harness.h"
#include "link/net_feed.h"
#include "link/tnc_emulation.h"

namespace {

constexpr size_t kLongestLine = 512;

zorp::TncLinkSettings Settings(uint8_t choice, std::vector<std::string>* notices) {
  zorp::TncLinkSettings s;
  if (choice & 1) s.netLogin = "LOGIN {MYCALL} secret";
  else if (choice & 2) s.netLogin = "LOGIN\r\nTWO LINES";
  s.netTransmit = (choice & 4) != 0;
  s.myCall = "N0CALL";
  if (notices) s.notice = [notices](std::string_view text) { notices->emplace_back(text); };
  s.now = [] { return 0.0; };
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const uint8_t choice = in.Byte();
  zorp::fuzz::Pieces pieces(in);
  const std::vector<std::string_view> split = pieces.Split(in.Rest());

  std::string incoming, sent;
  std::vector<std::string> notices;
  zorp::TncLinkSettings settings = Settings(choice, &notices);
  zorp::TncLinkCounts counts;
  settings.counts = &counts;
  std::unique_ptr<zorp::SerialPort> feed =
      zorp::OpenNetFeed(std::make_unique<zorp::fuzz::MemoryWire>(incoming, &sent), settings, "net:fuzz");
  // The program's side as a text TNC sees it: a Ctrl-C, a command and a line to send.
  feed->Write("\x03MYCALL N0CALL\rconv\rN0CALL test\r");
  std::string out;
  for (std::string_view piece : split) {
    incoming.append(piece);
    out += feed->Read(feed->Waiting());
  }
  size_t start = 0;
  for (size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string_view line = std::string_view(out).substr(start, end - start);
    zorp::fuzz::Check(line.find_first_of("\r\n") == std::string_view::npos, "one feed line is one line");
    zorp::fuzz::Check(line.size() <= kLongestLine, "a feed line stays within the cap");
    zorp::fuzz::Check(line.empty() || line[0] != '#', "a server comment is never a heard line");
  }
  // The login (a line end inside the setting dropped) and own lines go out as whole CR LF lines.
  for (size_t i = 0; i < sent.size(); ++i) {
    if (sent[i] == '\r') zorp::fuzz::Check(i + 1 < sent.size() && sent[i + 1] == '\n', "a CR sent ends a line");
    if (sent[i] == '\n') zorp::fuzz::Check(i > 0 && sent[i - 1] == '\r', "an LF sent ends a line");
  }

  zorp::fuzz::Rig r;
  std::string heard;
  zorp::TncLinkSettings behind = Settings(choice, nullptr);
  r.z.tnc.Port1 = zorp::OpenNetFeed(std::make_unique<zorp::fuzz::MemoryWire>(heard), behind, "net:fuzz");
  for (std::string_view piece : split) {
    if (r.Ended()) break;
    heard.append(piece);
    zorp::fuzz::ReceiveWaiting(r);
  }
  return 0;
}
