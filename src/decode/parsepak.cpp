// The header parser: source and destination, unwrapped relays, the receive filters, the device family.
#include "decode/parsepak.h"

#include <array>
#include <string_view>

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "decode/game_mode.h"
#include "link/tnc_kinds.h"

namespace zorp {

namespace {

// After the own packet comes back digipeated over a space station, the next own reports wait this
// long: everyone in the footprint has already seen it.
constexpr double SpaceModePeriod = 600;

// "ZR" is the class of the destination this system itself transmits to ("ZRP" + version), so that
// stations running it hear each other with the ZORP-only filter on.
constexpr std::array<std::string_view, 32> DestinationClasses = {  // two characters each
    "AC", "AI", "AN", "ZO", "ZR", "BE", "ID", "CQ", "DF", "DR", "DX", "GP", "JA", "MA", "MI", "NE",
    "NA", "PH", "RA", "QS", "QT", "SA", "SI", "SK", "SP", "SY", "TC", "TE", "TR", "WI", "WX", "ZI"};
static_assert([] {
  for (std::string_view k : DestinationClasses)
    if (k.size() != 2) return false;
  return true;
}());

bool ShortFormat(const Zorp& z) { return z.set.SpaceMode != 0 || z.rx.MeteorScatter; }

int Reject(Zorp& z, const char* label) {
  z.rx.UpdateLabel = label;
  return NotForUs;
}

// Steps 2 and 3: source length, colon and call. False when the source call cannot be one.
bool SplitHeader(const std::string& line, PacketHeader& h) {
  h.g = Instr(4, line, ">") - 1;
  h.c = Instr(7, line, ":");
  if (h.g < 3 || h.g > 10) return false;
  h.Call = Left(line, h.g);
  if (Instr(line, "*") == h.g) h.Call = Left(h.Call, h.g - 1);
  return true;
}

// A relayed packet carries the original packet after "}": the inner header comes first, then the
// relaying station's header as the last path element. False when there is nothing (more) to unwrap.
bool Unwrap(std::string& line, int c) {
  if (c < 1 || At(line, c + 1) != '}') return false;
  const int c2 = Instr(c + 9, line, ":");
  if (c2 == 0) return false;
  line = Mid(line, c + 2, c2 - c - 2) + "," + Left(line, c) + Mid(line, c2 + 1);
  return true;
}

// Step 6: the own packet heard back.
void OwnPacket(Zorp& z, const std::string& line, const PacketHeader& h) {
  const double now = z.io.clock().Timer();
  z.rx.UpdateLabel = "My:";
  z.rx.OwnHeardTime = now;
  if (z.set.GpsSource == 99 && At(line, h.c + 1) == '$') z.rx.UpdateLabel = "MY$";
  if (z.set.SpaceMode == 0) return;
  const int star = Instr(h.g + 3, line, "*");
  if (star == 0 || star >= h.c) return;
  z.rx.Digipeated = true;
  z.rx.DigipeatedTime = now;
  Framebuffer& fb = z.io.screen();
  const int row = z.ui.ScreenPage == Page::View ? z.ui.ScreenRows : z.ui.ScreenRows - 2;
  fb.TextAt(row, 1, " CONGRATS!!!   YOUR PACKET WAS DIGIPEATED!!  EVERYONE ELSE SHOULD SEE YOU TOO! ", fb.Foreground(),
            0);
  SendMorse(z, "HI HI HI");
  z.sched.PosDue = now + SpaceModePeriod;
  z.sched.StatusDue = now + SpaceModePeriod;
}

// Step 10: where the destination starts, and DestCall.
void ReadDestination(Zorp& z, const std::string& line, PacketHeader& h) {
  int g = h.g;
  if (TncKindOf(z.set.TNCtype).aeaCommands) {
    // An AEA TNC prints the digipeaters before the destination: it follows the last ">".
    for (int p = Instr(g + 3, line, ">"); p > 0 && p < h.c; p = Instr(g + 3, line, ">")) g = p - 1;
  }
  h.DestStart = g + 2;
  int end = g + 7;  // last destination character
  for (int i = g + 4; i <= g + 7; ++i) {
    if (static_cast<unsigned char>(At(line, i)) < '0') {
      end = i - 1;
      break;
    }
  }
  if (end > h.c - 1) end = h.c - 1;
  std::string& dest = z.rx.DestCall;
  dest.assign(MidView(line, h.DestStart, end - h.DestStart + 1));
  PadInPlace(dest, 9);
}

// Step 11: a differential-GPS correction stream on the channel.
int DifferentialGps(Zorp& z, const std::string& line, const PacketHeader& h) {
  z.rx.UpdateLabel = "DGPS";
  ShowSlotColour(z, Slot::Top, "DGPS ACTIVE ON FREQ", 11);
  if (z.set.GpsDevice != 0 && z.set.DgpsMode != 0 && z.tnc.Port2) z.tnc.Port2->Write(Mid(line, h.c + 1));
  return At(line, h.c + 20) == '.' ? ZorpPacket : NotForUs;
}

// Steps 12 to 16: the destination classes and the menu filters.
int Classify(Zorp& z, const std::string& line, const PacketHeader& h, int result) {
  const std::string_view p = LeftView(z.rx.DestCall, 2);
  if (KnownDestinationClass(p)) result = ZorpPacket;
  if (z.rx.SpecialOnly) {
    result = NotForUs;
    if (p == "SP" || Instr(h.c, line, Left(z.stn.Line(0), 9)) > 0 || Instr(h.c + 10, line, ":ACK") > 0)
      result = ZorpPacket;
  }
  if (!z.rx.NetFilter.empty()) {
    result = NotForUs;
    if (Mid(line, h.DestStart, static_cast<int>(z.rx.NetFilter.size())) == z.rx.NetFilter) result = ZorpPacket;
    if (p == "GP") result = ZorpPacket;
  }
  if (z.rx.GameMode) {
    result = NotForUs;
    if (p == "GA") {
      result = ZorpPacket;
      // Four characters hold -999..9999 as digits; an exponent form beyond that is held at the end.
      z.rx.HisMove = ClampToInt(Val(Mid(line, h.c + 34, 4)), -999, 9999);
      ShowGameMoveLine(z);
    }
  }
  if (!ZorpOnly(z) || ShortFormat(z) || At(line, h.c + 1) == ']') result = ZorpPacket;
  if (result != NotForUs) z.rx.UpdateLabel = "ZRP";
  return result;
}

// Step 17: the device family, told by the first character of the information field.
int DeviceFamily(Zorp& z, const std::string& line, const PacketHeader& h, int result) {
  z.rx.ActivityLabel = "a1 k+1";
  z.rx.DeviceTag.clear();
  z.rx.MicEFlag = false;
  if (static_cast<int>(line.size()) - h.c < 8) return result;
  switch (static_cast<unsigned char>(At(line, h.c + 1))) {
    case 29:
      result = MicEPacket;
      z.rx.DeviceTag = "Mic-b";
      break;
    case 96:
      result = MicEPacket;
      z.rx.DeviceTag = "Mic-E";
      z.rx.MicEFlag = true;
      break;
    case 28:
      result = MicEPacket;
      z.rx.DeviceTag = "Old-b";
      break;
    case 39:
      result = MicEPacket;
      z.rx.DeviceTag = "Old-E";
      z.rx.MicEFlag = true;
      break;
    default: break;
  }
  if (At(line, h.c + 10) == '>') {
    z.rx.DeviceTag = "TH-D7";
    z.rx.MicEFlag = true;
  }
  if (!z.rx.DeviceTag.empty()) z.rx.UpdateLabel = z.rx.DeviceTag;
  return result;
}

}  // namespace

bool ZorpOnly(const Zorp& z) { return z.set.OtherBcnsFilter != 0; }

bool KnownDestinationClass(std::string_view p) {
  // Every class is two characters: compared as one 16-bit key each, the whole set in a few
  // instructions per packet.
  if (p.size() != 2) return false;
  const auto key = [](std::string_view k) {
    return static_cast<unsigned>(static_cast<unsigned char>(k[0])) << 8 | static_cast<unsigned char>(k[1]);
  };
  const unsigned wanted = key(p);
  for (std::string_view k : DestinationClasses)
    if (key(k) == wanted) return true;
  return false;
}

int Parsepak(Zorp& z, std::string& line, PacketHeader& h) {
  h = PacketHeader{};
  z.rx.UpdateLabel = "To?";
  // Each unwrap shortens the line by one character, so this ends.
  do {
    if (!SplitHeader(line, h)) return Reject(z, "No>:");
  } while (Unwrap(line, h.c));
  h.Call9.assign(LeftView(h.Call, 9));
  PadInPlace(h.Call9, 9);

  if (h.Call9 == LeftView(z.stn.Line(0), 9)) {
    OwnPacket(z, line, h);
    return NotForUs;
  }
  if (h.c < 7 || h.g + 3 > h.c) return Reject(z, "Hdr?");
  if (h.c > static_cast<int>(line.size()) - 3 && !ShortFormat(z)) return Reject(z, "Hdr?");
  if (z.set.PathLimit != 0) {
    const int star = Instr(line, "*");
    if (star > h.g + 8 + z.set.PathLimit && star < h.c) return Reject(z, ">>>*");
  }
  if (z.set.HFgate != 0 && Instr(h.g, line, "GATE") > 0) return Reject(z, "GFL*");

  ReadDestination(z, line, h);
  int result = NotForUs;
  if (z.rx.DestCall == "DGPS     ") result = DifferentialGps(z, line, h);
  result = Classify(z, line, h, result);
  result = DeviceFamily(z, line, h, result);
  z.rx.ActivityLabel = "x Parsepak";
  return result;
}

}  // namespace zorp
