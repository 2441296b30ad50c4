// The emulated TNC over a network feed: the login, lines in, comments to the notice slot, gated sends.
#include "link/net_feed.h"

#include "base/text.h"

namespace zorp {

namespace {

// A monitored line is a header and a frame's information: anything much longer is not one.
constexpr std::size_t kLineCap = 512;

}  // namespace

std::string NetLoginLine(std::string_view login, std::string_view myCall) {
  static constexpr std::string_view kToken = "{MYCALL}";
  std::string out;
  for (std::size_t i = 0; i < login.size();) {
    if (login.substr(i, kToken.size()) == kToken) {
      out += myCall;
      i += kToken.size();
    } else {
      out += login[i++];
    }
  }
  return out;
}

std::string MaskedLogin(std::string_view login) {
  static constexpr std::string_view kToken = "{MYCALL}";
  const std::string text = Trim(login);
  if (text.empty()) return {};
  const std::size_t call = text.find(kToken);
  if (call == std::string::npos) return "****";
  const std::size_t end = call + kToken.size();
  return end < text.size() ? text.substr(0, end) + " ****" : text;
}

NetFeed::NetFeed(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name)
    : TncEmulation(std::move(wire), std::move(settings), std::move(name)) {}

void NetFeed::Start() {
  const std::string login = NetLoginLine(settings().netLogin, settings().myCall);
  // A line end inside the setting would make the login two lines.
  std::string clean;
  for (char c : login)
    if (c != '\r' && c != '\n') clean += c;
  if (!clean.empty()) wire().Write(clean + "\r\n");
}

void NetFeed::Line(const std::string& line) {
  if (line.empty()) return;
  if (line[0] == '#') {
    if (settings().notice) settings().notice(Trim(line.substr(1)));
    return;
  }
  Deliver(line);
}

// Servers end lines with CR LF, LF or CR; any of them ends one.
void NetFeed::Heard(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      if (overLong_) ++tally().overLong;
      else Line(line_);
      line_.clear();
      overLong_ = false;
    } else if (line_.size() >= kLineCap) {
      overLong_ = true;
    } else {
      line_ += c;
    }
  }
}

void NetFeed::WireLost() {
  if (!line_.empty() || overLong_) ++tally().cut;
  line_.clear();
  overLong_ = false;
}

void NetFeed::Send(const UiFrame& frame) {
  if (!settings().netTransmit) {
    ++tally().unsent;
    return;
  }
  wire().Write(MonitoredLine(frame) + "\r\n");
  ++tally().sent;
}

std::unique_ptr<SerialPort> OpenNetFeed(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name) {
  return std::make_unique<NetFeed>(std::move(wire), std::move(settings), std::move(name));
}

}  // namespace zorp
