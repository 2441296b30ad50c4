// AX.25 addresses: a call's text to the seven shifted bytes of the address field and back.
#include "link/ax25_address.h"

namespace zorp {

namespace {

constexpr std::size_t kCallChars = 6;
constexpr unsigned char kRepeatedBit = 0x80, kReservedBits = 0x60, kEndBit = 0x01;

// Lower case fails here on purpose: ParseAx25Address raises each letter with Upper first, while
// DecodeAx25Address tests the character as received, so a lower-case letter in a frame is refused.
bool CallChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool ParseAx25Address(std::string_view text, Ax25Address& address) {
  Ax25Address a;
  if (!text.empty() && text.back() == '*') {
    a.repeated = true;
    text.remove_suffix(1);
  }
  const std::size_t dash = text.find('-');
  // Without a dash, find returns npos and substr takes the whole text; "-5" gives an empty call,
  // refused next.
  const std::string_view call = text.substr(0, dash);
  if (call.empty() || call.size() > kCallChars) return false;
  for (char c : call) {
    if (!CallChar(Upper(c))) return false;
    a.call += Upper(c);
  }
  if (dash != std::string_view::npos) {
    const std::string_view ssid = text.substr(dash + 1);
    // Two digits at most keep n under 100, so the sum below cannot overflow: "07" gives 7, "16"
    // fails the range check, and a second dash fails as a non-digit.
    if (ssid.empty() || ssid.size() > 2) return false;
    int n = 0;
    for (char c : ssid) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    if (n > 15) return false;
    a.ssid = n;
  }
  address = std::move(a);
  return true;
}

std::string Ax25AddressText(const Ax25Address& address) {
  return address.ssid == 0 ? address.call : address.call + "-" + std::to_string(address.ssid);
}

std::string EncodeAx25Address(const Ax25Address& address, bool last) {
  // Filling with shifted blanks (0x40) pads a short call without further work; the seventh byte is
  // overwritten by the SSID byte below.
  std::string bytes(kAx25AddressBytes, static_cast<char>(' ' << 1));
  for (std::size_t i = 0; i < kCallChars && i < address.call.size(); ++i)
    bytes[i] = static_cast<char>(static_cast<unsigned char>(address.call[i]) << 1);
  // The mask keeps a value above 15 from spilling into the reserved bits. SSID 7 gives 0x60 | 0x0E
  // = 0x6E, or 0xEF when both repeated and last are set.
  unsigned char ssid = kReservedBits | static_cast<unsigned char>((address.ssid & 0x0F) << 1);
  if (address.repeated) ssid |= kRepeatedBit;
  if (last) ssid |= kEndBit;
  bytes[kCallChars] = static_cast<char>(ssid);
  return bytes;
}

bool DecodeAx25Address(std::string_view seven, Ax25Address& address, bool& last) {
  if (seven.size() < kAx25AddressBytes) return false;
  Ax25Address a;
  bool blank = false;  // blanks pad the call at its end; nothing may follow them
  for (std::size_t i = 0; i < kCallChars; ++i) {
    const auto byte = static_cast<unsigned char>(seven[i]);
    // A set low bit ends the address field and belongs on the SSID byte alone, so here it shows
    // bytes that are out of step.
    if (byte & 1) return false;
    const char c = static_cast<char>(byte >> 1);
    if (c == ' ') {
      blank = true;
    } else if (!CallChar(c) || blank) {
      return false;
    } else {
      a.call += c;
    }
  }
  if (a.call.empty()) return false;
  const auto ssid = static_cast<unsigned char>(seven[kCallChars]);
  a.ssid = (ssid >> 1) & 0x0F;
  a.repeated = (ssid & kRepeatedBit) != 0;
  last = (ssid & kEndBit) != 0;
  address = std::move(a);
  return true;
}

}  // namespace zorp
