// One AX.25 address as it travels in a frame's address field: six characters of the call, each
// shifted left one bit, then the SSID byte (bit 7 the has-been-repeated bit of a digipeater or the
// command bit of the destination and source, bits 6-5 reserved and sent as ones, bits 4-1 the SSID,
// bit 0 set on the last address of the field).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorp {

struct Ax25Address {
  std::string call;       // 1..6 upper-case letters and digits
  int ssid = 0;           // 0..15
  bool repeated = false;  // has-been-repeated (digipeaters); the command bit (destination)
};

constexpr std::size_t kAx25AddressBytes = 7;

// "CALL" or "CALL-n" (an SSID 0..15, "-0" allowed), letter case ignored, with an optional trailing "*"
// that marks a repeated digipeater. False (and address untouched) for anything else.
bool ParseAx25Address(std::string_view text, Ax25Address& address);

// The text a monitor prints: "CALL", or "CALL-n" for an SSID above 0; no "*".
std::string Ax25AddressText(const Ax25Address& address);

// The seven bytes of the address; last sets the end-of-field bit.
std::string EncodeAx25Address(const Ax25Address& address, bool last);

// Reads seven bytes. False when a call byte has its low bit set, a character is not an upper-case
// letter, a digit or a trailing blank, or the call is empty.
bool DecodeAx25Address(std::string_view seven, Ax25Address& address, bool& last);

}  // namespace zorp
