// The header parser of a monitored line: source call, destination class, relayed-packet unwrapping,
// the receive filters and the device family of the information field.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Parsepak's result codes.
constexpr int NotForUs = 0;  // stop decoding
constexpr int ZorpPacket = 1;
constexpr int MicEPacket = 99;  // a Mic-E family report

struct PacketHeader {
  std::string Call;   // the source call (a trailing "*" dropped)
  std::string Call9;  // the call key: blank-padded and cut to 9
  int g = 0;          // length of the source call field: the ">" after it is at g + 1
  int c = 0;          // the header colon; the information field starts at c + 1
  int DestStart = 0;  // first character of the destination (after the last ">" on an AEA TNC)
};

// Parses and filters the header of line, unwrapping relayed packets in place. Sets UpdateLabel,
// DestCall, DeviceTag and MicEFlag; returns NotForUs, ZorpPacket or MicEPacket. Any text is safe:
// positions that fall outside the line read as absent.
int Parsepak(Zorp& z, std::string& line, PacketHeader& h);

// Accept only recognised destination classes: the "Other/BCNS" filter of the settings, so that the
// menu, the configuration file and the status line all speak of one flag.
bool ZorpOnly(const Zorp& z);

// The destination classes (first two characters of the destination) a ZORP-only receiver accepts.
bool KnownDestinationClass(std::string_view p);

}  // namespace zorp
