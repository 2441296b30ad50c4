// The emulated TNC over KISS: frames out, heard frames in as monitored lines, optional digipeating.
#include "link/kiss_tnc.h"

#include <algorithm>

namespace zorp {

namespace {

constexpr std::size_t kRepeatedCap = 256;  // frames remembered for the duplicate check

}  // namespace

KissTnc::KissTnc(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name)
    : TncEmulation(std::move(wire), std::move(settings), std::move(name)), deframer_(kMaxAddressAndInfo + 2) {}

KissTnc::~KissTnc() {
  // A frame begun when the port closes or goes away is lost.
  deframer_.Cut();
  TakeCounts();
}

void KissTnc::Start() {
  const TncLinkSettings& s = settings();
  const std::pair<unsigned char, int> parameters[] = {
      {kiss::TxDelay, s.kissTxDelay},
      {kiss::Persistence, s.kissPersistence},
      {kiss::SlotTime, s.kissSlotTime},
      {kiss::TxTail, s.kissTxTail},
  };
  for (const auto& [command, value] : parameters) {
    if (value < 0) continue;
    const char byte = static_cast<char>(std::min(value, 255));
    wire().Write(KissFrame(command, std::string_view(&byte, 1)));
  }
}

void KissTnc::TakeCounts() {
  const KissCounts& c = deframer_.counts();
  TncLinkCounts& counts = tally();
  counts.garbage += c.garbage - taken_.garbage;
  counts.commands += c.commands - taken_.commands;
  counts.overLong += c.overLong - taken_.overLong;
  counts.cut += c.cut - taken_.cut;
  taken_ = c;
}

// One frame (its fields' room kept from frame to frame) and one line for all of them.
void KissTnc::Heard(std::string_view bytes) {
  deframer_.Feed(bytes, [this](std::string_view data) {
    switch (DecodeUiFrame(data, frame_)) {
      case FrameFault::None:
        MonitoredLine(frame_, line_);
        Deliver(line_);
        if (settings().kissDigipeat) Digipeat(data, frame_);
        break;
      case FrameFault::Address: ++tally().malformed; break;
      case FrameFault::NotUi: ++tally().notUi; break;
      case FrameFault::TooLong: ++tally().overLong; break;
    }
  });
  TakeCounts();
}

void KissTnc::WireLost() {
  deframer_.Cut();
  TakeCounts();
}

void KissTnc::Send(const UiFrame& frame) {
  wire().Write(KissFrame(kiss::Data, EncodeUiFrame(frame)));
  ++tally().sent;
}

bool KissTnc::IsMine(const Ax25Address& a) const {
  auto same = [&a](const Ax25Address& b) { return a.call == b.call && a.ssid == b.ssid; };
  return (HasMyCall() && same(MyCall())) || std::any_of(Aliases().begin(), Aliases().end(), same);
}

// A frame whose first unrepeated digipeater is this station goes out again with that entry marked,
// once: the same frame heard again within DuplicateSeconds (other digipeaters, a second path) is not
// repeated twice. Own frames are never repeated.
void KissTnc::Digipeat(std::string_view bytes, const UiFrame& frame) {
  auto next = std::find_if(frame.digipeaters.begin(), frame.digipeaters.end(),
                           [](const Ax25Address& d) { return !d.repeated; });
  if (next == frame.digipeaters.end() || !IsMine(*next)) return;
  if (HasMyCall() && frame.source.call == MyCall().call && frame.source.ssid == MyCall().ssid) return;
  const double now = Now();
  while (!repeated_.empty() && (now - repeated_.front().first >= DuplicateSeconds || now < repeated_.front().first))
    repeated_.pop_front();
  if (std::any_of(repeated_.begin(), repeated_.end(), [&bytes](const auto& r) { return r.second == bytes; })) return;
  if (repeated_.size() == kRepeatedCap) repeated_.pop_front();
  repeated_.emplace_back(now, std::string(bytes));
  // Only the has-been-repeated bit changes: the frame goes on exactly as it was heard.
  const auto entry = static_cast<std::size_t>(next - frame.digipeaters.begin());
  std::string copy(bytes);
  copy[kAx25AddressBytes * (2 + entry) + kAx25AddressBytes - 1] |= static_cast<char>(0x80);
  wire().Write(KissFrame(kiss::Data, copy));
  ++tally().digipeated;
}

std::unique_ptr<SerialPort> OpenKissTnc(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name) {
  return std::make_unique<KissTnc>(std::move(wire), std::move(settings), std::move(name));
}

}  // namespace zorp
