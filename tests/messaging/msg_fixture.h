// A station on the virtual platform that hears monitored lines and records what it sends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/memory_files.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/reception.h"
#include "test_rig.h"

namespace zorp::test {

// Files in memory with a printer that records what it is given.
struct PrinterFiles : MemoryFiles {
  explicit PrinterFiles(std::string& out) : printed(out) {}
  void Printer(std::string_view text) override { printed += text; }
  std::string& printed;
};

struct MsgRig : Rig {
  explicit MsgRig(std::unique_ptr<Files> files = nullptr) : Rig(TestStart(), std::move(files)) {
    z.tnc.MYCALL = "N0CALL";
    z.stn.Line(0) = Line80("N0CALL    @221930z4903.50N/07201.75W-Home");
    z.tnc.Port1 = platform.OpenPort("COM1:", 4800);
    z.tnc.PathInTNC = z.set.UNPROTOpath;  // the TNC already holds the default path
  }
  void Rx(const std::string& line) { DoRcvPkt(z, line); }
  // Every line written to the TNC port so far, split at carriage returns.
  std::vector<std::string> Sent() {
    std::string all;
    for (const auto& w : platform.channel(1).written) all += w.second;
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t cr; (cr = all.find('\r', start)) != std::string::npos; start = cr + 1)
      lines.push_back(all.substr(start, cr - start));
    return lines;
  }
  int CountSent(const std::string& text) {
    int n = 0;
    for (const std::string& s : Sent()) n += s == text;
    return n;
  }
  void ClearSent() { platform.channel(1).written.clear(); }
  std::string In(int row) { return z.msg.MsgIn[static_cast<size_t>(row)]; }
  std::string Out(int row) { return z.msg.MsgOut[static_cast<size_t>(row)]; }
  std::string ScreenRow(int row) { return z.io.screen().RowText(row); }
  bool ScreenHas(const std::string& text) {
    for (int r = 1; r <= z.ui.ScreenRows; ++r)
      if (ScreenRow(r).find(text) != std::string::npos) return true;
    return false;
  }
  // Lets the virtual clock run for seconds.
  void Wait(double seconds) {
    const double until = platform.clock().Elapsed() + seconds;
    while (platform.clock().Elapsed() < until) platform.Idle();
  }
  // Queues the keys of a typed line and Enter.
  void Type(const std::string& text) { Keys(text + "\r"); }
};

}  // namespace zorp::test
