// AX.25 UI frames to bytes and back, and the monitored line a text TNC prints for each.
#include "link/ax25_frame.h"

#include <array>

namespace zorp {

namespace {

constexpr unsigned char kControlUi = 0x03, kPollFinal = 0x10, kPidNoLayer3 = 0xF0;
constexpr std::size_t kMaxAddresses = 2 + kMaxDigipeaters;

}  // namespace

// Works on copies of the two end addresses because their repeated flag is sent as the command bit;
// whatever the caller left there, such as a parsed "*", must not reach the frame.
std::string EncodeUiFrame(const UiFrame& frame) {
  Ax25Address destination = frame.destination;
  destination.repeated = true;  // the command bit: a UI frame is sent as a command
  Ax25Address source = frame.source;
  source.repeated = false;
  std::string bytes = EncodeAx25Address(destination, false);
  // Exactly one address may carry the end bit: the source when there are no digipeaters, otherwise
  // the last digipeater.
  bytes += EncodeAx25Address(source, frame.digipeaters.empty());
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i)
    bytes += EncodeAx25Address(frame.digipeaters[i], i + 1 == frame.digipeaters.size());
  bytes += static_cast<char>(kControlUi);
  bytes += static_cast<char>(kPidNoLayer3);
  bytes += frame.info;
  return bytes;
}

FrameFault DecodeUiFrame(std::string_view bytes, UiFrame& frame) {
  std::array<Ax25Address, kMaxAddresses> addresses;
  std::size_t count = 0;
  std::size_t at = 0;
  bool last = false;
  while (!last) {
    // Testing count first keeps addresses[count] in bounds. The subtraction cannot wrap, since at
    // only advances past seven bytes already known to be there.
    if (count == kMaxAddresses || bytes.size() - at < kAx25AddressBytes) return FrameFault::Address;
    if (!DecodeAx25Address(bytes.substr(at, kAx25AddressBytes), addresses[count], last)) return FrameFault::Address;
    ++count;
    at += kAx25AddressBytes;
  }
  if (count < 2) return FrameFault::Address;
  if (bytes.size() - at < 2) return FrameFault::NotUi;
  const auto control = static_cast<unsigned char>(bytes[at]);
  const auto pid = static_cast<unsigned char>(bytes[at + 1]);
  // The poll/final bit is masked out, so control 0x13 passes as UI just like 0x03.
  if ((control & ~kPollFinal) != kControlUi || pid != kPidNoLayer3) return FrameFault::NotUi;
  // The 2 taken off are control and PID. With two addresses (14 bytes) up to 316 bytes of
  // information fit, with ten (70 bytes) up to 260.
  if (bytes.size() - 2 > kMaxAddressAndInfo) return FrameFault::TooLong;
  frame.destination = std::move(addresses[0]);
  frame.source = std::move(addresses[1]);
  frame.digipeaters.assign(addresses.begin() + 2, addresses.begin() + static_cast<long>(count));
  frame.info.assign(bytes.substr(at + 2));
  return FrameFault::None;
}

namespace {

// Gives the same text as Ax25AddressText but appends in place: SSID 12 becomes '1' then '2'.
// Values outside 0..15 go through to_string, because the digit arithmetic would not hold for them.
void AppendAddress(std::string& line, const Ax25Address& a) {
  line += a.call;
  if (a.ssid == 0) return;
  line += '-';
  if (a.ssid < 0 || a.ssid > 15) {
    line += std::to_string(a.ssid);
    return;
  }
  if (a.ssid >= 10) line += '1';
  line += static_cast<char>('0' + a.ssid % 10);
}

}  // namespace

void MonitoredLine(const UiFrame& frame, std::string& line) {
  line.clear();
  AppendAddress(line, frame.source);
  line += '>';
  AppendAddress(line, frame.destination);
  // The digipeater count stands for "none repeated", as i never reaches it. If the first two of
  // three have repeated, only the second gets the "*".
  std::size_t lastRepeated = frame.digipeaters.size();
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i)
    if (frame.digipeaters[i].repeated) lastRepeated = i;
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
    line += ',';
    AppendAddress(line, frame.digipeaters[i]);
    if (i == lastRepeated) line += '*';
  }
  line += ':';
  // With no CR or LF, find_first_of returns npos and the whole information is appended.
  line.append(std::string_view(frame.info).substr(0, frame.info.find_first_of("\r\n")));
}

std::string MonitoredLine(const UiFrame& frame) {
  std::string line;
  MonitoredLine(frame, line);
  return line;
}

std::string FrameToLine(std::string_view bytes, FrameFault& fault) {
  UiFrame frame;
  fault = DecodeUiFrame(bytes, frame);
  return fault == FrameFault::None ? MonitoredLine(frame) : std::string();
}

}  // namespace zorp
