// A received line taken the way the receiver hands it on: header colon, sender call, destination,
// the sender's row found or created, the report decoded, and the pending line stored.
#pragma once

#include <string>

#include "base/station_table.h"
#include "base/text.h"
#include "decode/report.h"
#include "test_rig.h"

namespace zorp::test {

struct Heard {
  std::string line;  // the line as the decoder left it
  int row = -1;      // the row the decoder left current
};

inline std::string SenderCall(const std::string& line) {
  const int gt = Instr(4, line, ">");
  return PadTo(Left(line, gt - 1), 9);
}

// Decodes one monitored line (header already accepted); stores the result as the main loop would.
inline Heard Hear(Rig& r, std::string line, bool store = true) {
  Zorp& z = r.z;
  z.rx.UpdateLabel = "Hrd:";
  z.rx.PositionReady = false;
  z.stn.NewStnFlag = false;
  const int c = Instr(7, line, ":");
  std::string call9 = SenderCall(line);
  const int gt = Instr(4, line, ">");
  std::string dest;
  for (int k = gt + 1; k <= c - 1 && k <= gt + 6; ++k) {
    const char ch = At(line, k);
    if (ch < '0') break;
    dest += ch;
  }
  z.rx.DestCall = PadTo(dest, 9);
  FindStation(z, call9);
  if (z.stn.CurStn < 0) AddStation(z, call9);
  DecodeReport(z, line, c, call9);
  Heard h{line, z.stn.CurStn};
  if (store && h.row >= 0 && z.rx.PositionReady) StorePosition(z);
  return h;
}

inline const std::string& Row(Rig& r, int row) { return r.z.stn.Line(row); }

// A rig whose time stamps are set: ZuluStamp "221930z", LocalStamp7 "221430 ".
inline void Stamp(Rig& r) { UpdateStamps(r.z); }

}  // namespace zorp::test
