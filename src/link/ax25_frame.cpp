#include "link/ax25_frame.h"

namespace zorp {

namespace {

constexpr unsigned char kControlUi = 0x03, kPollFinal = 0x10, kPidNoLayer3 = 0xF0;
constexpr std::size_t kMaxAddresses = 2 + kMaxDigipeaters;

}  // namespace

std::string EncodeUiFrame(const UiFrame& frame) {
  Ax25Address destination = frame.destination;
  destination.repeated = true;  // the command bit: a UI frame is sent as a command
  Ax25Address source = frame.source;
  source.repeated = false;
  std::string bytes = EncodeAx25Address(destination, false);
  bytes += EncodeAx25Address(source, frame.digipeaters.empty());
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i)
    bytes += EncodeAx25Address(frame.digipeaters[i], i + 1 == frame.digipeaters.size());
  bytes += static_cast<char>(kControlUi);
  bytes += static_cast<char>(kPidNoLayer3);
  bytes += frame.info;
  return bytes;
}

FrameFault DecodeUiFrame(std::string_view bytes, UiFrame& frame) {
  std::vector<Ax25Address> addresses;
  std::size_t at = 0;
  bool last = false;
  while (!last) {
    if (addresses.size() == kMaxAddresses || bytes.size() - at < kAx25AddressBytes) return FrameFault::Address;
    Ax25Address a;
    if (!DecodeAx25Address(bytes.substr(at, kAx25AddressBytes), a, last)) return FrameFault::Address;
    addresses.push_back(std::move(a));
    at += kAx25AddressBytes;
  }
  if (addresses.size() < 2) return FrameFault::Address;
  if (bytes.size() - at < 2) return FrameFault::NotUi;
  const auto control = static_cast<unsigned char>(bytes[at]);
  const auto pid = static_cast<unsigned char>(bytes[at + 1]);
  if ((control & ~kPollFinal) != kControlUi || pid != kPidNoLayer3) return FrameFault::NotUi;
  if (bytes.size() - 2 > kMaxAddressAndInfo) return FrameFault::TooLong;
  frame.destination = std::move(addresses[0]);
  frame.source = std::move(addresses[1]);
  frame.digipeaters.assign(addresses.begin() + 2, addresses.end());
  frame.info = std::string(bytes.substr(at + 2));
  return FrameFault::None;
}

std::string MonitoredLine(const UiFrame& frame) {
  std::string line = Ax25AddressText(frame.source) + ">" + Ax25AddressText(frame.destination);
  std::size_t lastRepeated = frame.digipeaters.size();
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i)
    if (frame.digipeaters[i].repeated) lastRepeated = i;
  for (std::size_t i = 0; i < frame.digipeaters.size(); ++i) {
    line += "," + Ax25AddressText(frame.digipeaters[i]);
    if (i == lastRepeated) line += "*";
  }
  line += ":";
  line += frame.info.substr(0, frame.info.find_first_of("\r\n"));
  return line;
}

std::string FrameToLine(std::string_view bytes, FrameFault& fault) {
  UiFrame frame;
  fault = DecodeUiFrame(bytes, frame);
  return fault == FrameFault::None ? MonitoredLine(frame) : std::string();
}

}  // namespace zorp
