// A program state with a scripted TNC on channel 1 and files in memory, for the TNC link's tests.
#pragma once

#include <string>
#include <vector>

#include "base/memory_files.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp::test {

struct TncRig {
  TncRig() : files(new MemoryFiles), rig(TestStart(), std::unique_ptr<Files>(files)) {
    z.set.TncPortOn = -1;
    z.set.TNCport = "COM1:";
    z.tnc.Port1 = rig.platform.OpenPort("COM1:", 4800);
    z.stn.Line(0) = PadTo("N0CALL    @221930z4230.00N/07130.00W-Test", 80);
    z.stn.ZuluStamp = "221930z";
  }
  ScriptedChannel& tnc() { return rig.platform.channel(1); }
  // Everything written to the TNC, as one text.
  std::string Out() {
    std::string all;
    for (const auto& w : tnc().written) all += w.second;
    return all;
  }
  // What was written, cut at every carriage return (a last unended piece comes too).
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : Out()) {
      if (c == '\r') {
        lines.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
  }
  void Forget() { tnc().written.clear(); }
  double Elapsed() { return rig.platform.clock().Elapsed(); }
  std::string Row(int row) { return RTrim(z.io.screen().RowText(row)); }
  std::string TopSlot() { return RTrim(z.io.screen().RowText(1).substr(60)); }
  MemoryFiles* files;
  Rig rig;
  Zorp& z = rig.z;
};

}  // namespace zorp::test
