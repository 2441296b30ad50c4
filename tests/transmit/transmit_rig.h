// The rig of every transmit test: a program state with a scripted TNC open on channel 1, the own
// station placed, files in memory, and what went to the TNC read back as text, lines or packets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/memory_files.h"
#include "base/station_table.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp::test {

struct TxRig : Rig {
  explicit TxRig(const LocalTime& start = TestStart()) : TxRig(start, new MemoryFiles) {}

  ScriptedChannel& tnc() { return platform.channel(1); }
  // Everything written to the TNC, as one text.
  std::string Out() {
    std::string all;
    for (const auto& w : tnc().written) all += w.second;
    return all;
  }
  // What was written, cut at every carriage return: the empty pieces too (a bare carriage return),
  // and a last unended piece.
  std::vector<std::string> Pieces() {
    std::vector<std::string> pieces;
    std::string current;
    for (char c : Out()) {
      if (c != '\r') {
        current += c;
        continue;
      }
      pieces.push_back(current);
      current.clear();
    }
    if (!current.empty()) pieces.push_back(current);
    return pieces;
  }
  // The lines written: the pieces less the empty ones.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (std::string& piece : Pieces())
      if (!piece.empty()) lines.push_back(std::move(piece));
    return lines;
  }
  // The packets only: what went out in converse mode, leaving out the command-mode stretches (a Ctrl-C
  // up to and including the "conv" that ends it) in which the TNC is refreshed or given a new path.
  std::vector<std::string> Packets() {
    std::vector<std::string> packets;
    bool command = false;
    for (const std::string& line : Lines()) {
      if (line[0] == '\x03') command = true;
      else if (!command) packets.push_back(line);
      if (command && line.size() >= 4 && line.compare(line.size() - 4, 4, "conv") == 0) command = false;
    }
    return packets;
  }
  void Forget() { tnc().written.clear(); }
  // The TNC as the program first opens it: given no path yet, so its set-up names none.
  void NoPathYet() { z.tnc.PathInTNC.clear(); }

  // Seconds on the program's clock, and the virtual seconds gone since the start.
  double Now() { return z.io.clock().Timer(); }
  double Elapsed() { return platform.clock().Elapsed(); }
  void Advance(double seconds) { platform.virtualClock().Advance(seconds); }

  std::string Row(int row) { return RTrim(z.io.screen().RowText(row)); }
  // The right-hand slot of the top status row, where the TNC's notices go.
  std::string TopSlot() { return RTrim(z.io.screen().RowText(1).substr(60)); }

  MemoryFiles* files;  // owned by the platform

 private:
  TxRig(const LocalTime& start, MemoryFiles* memory) : Rig(start, std::unique_ptr<Files>(memory)), files(memory) {
    z.set.TncPortOn = -1;
    z.set.TNCport = "COM1:";
    z.tnc.Port1 = platform.OpenPort("COM1:", 4800);
    z.tnc.MYCALL = "N0CALL";
    z.stn.Line(0) = Line80("N0CALL     221430z4230.00N/07130.00W-Home");
    z.stn.ZuluStamp = "221930z";
    z.tnc.PathInTNC = z.set.UNPROTOpath;  // the TNC already holds the default path
    z.tnc.LastTxTime = -100;
  }
};

}  // namespace zorp::test
