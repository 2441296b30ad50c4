// A rig with the TNC port open on channel 1 and the own station placed, and the packets written to
// the TNC as text lines.
#pragma once

#include <string>
#include <vector>

#include "base/station_table.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp::test {

struct TxRig : Rig {
  explicit TxRig(const LocalTime& start = TestStart()) : Rig(start) {
    z.set.TncPortOn = -1;
    z.tnc.Port1 = platform.OpenPort("COM1:", 9600);
    z.tnc.MYCALL = "N0CALL";
    z.stn.Line(0) = Line80("N0CALL     221430z4230.00N/07130.00W-Home");
    z.tnc.PathInTNC = z.set.UNPROTOpath;  // the TNC already holds the default path
    z.tnc.LastTxTime = -100;
  }
  // Everything written to the TNC port, one line per carriage return, empty lines left out.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::string current;
    for (const auto& [t, bytes] : const_cast<TxRig*>(this)->platform.channel(1).written) {
      for (char c : bytes) {
        if (c != '\r') {
          current += c;
          continue;
        }
        if (!current.empty()) lines.push_back(current);
        current.clear();
      }
    }
    if (!current.empty()) lines.push_back(current);
    return lines;
  }
  // The packets only: what went out in converse mode, leaving out the command-mode stretches (a Ctrl-C
  // up to and including the "conv" that ends it) in which the TNC is refreshed or given a new path.
  std::vector<std::string> Packets() const {
    std::vector<std::string> packets;
    bool command = false;
    for (const std::string& line : Lines()) {
      if (line[0] == '\x03') command = true;
      else if (!command) packets.push_back(line);
      if (command && line.size() >= 4 && line.compare(line.size() - 4, 4, "conv") == 0) command = false;
    }
    return packets;
  }
  std::string All() const {
    std::string all;
    for (const auto& [t, bytes] : const_cast<TxRig*>(this)->platform.channel(1).written) all += bytes;
    return all;
  }
  void Forget() { platform.channel(1).written.clear(); }
  double Now() { return z.io.clock().Timer(); }
  void Advance(double seconds) { platform.virtualClock().Advance(seconds); }
};

}  // namespace zorp::test
