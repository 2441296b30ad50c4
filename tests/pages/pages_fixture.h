// A program state with a few stations for the page tests.
#pragma once

#include <memory>
#include <string>

#include "base/memory_files.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp::test {

// Files that also keep what was printed.
class PrintingFiles : public MemoryFiles {
 public:
  void Printer(std::string_view text) override { printed += text; }
  std::string printed;
};

struct PageRig : Rig {
  PageRig() : Rig(TestStart(), std::make_unique<PrintingFiles>()) {
    files = static_cast<PrintingFiles*>(&platform.files());
    z.stn.ZuluStamp = "221930z";
  }
  // Adds a station with a position text (columns 19-36), symbol code and comment; returns its row.
  int Station(const std::string& call, const std::string& position = "4140.00N/07240.00W",
              const std::string& rest = "-Hello") {
    AddStation(z, PadTo(call, 9));
    std::string& line = z.stn.Line(z.stn.CurStn);
    SetMid(line, 11, "!");
    SetMid(line, 19, position);
    SetMid(line, 37, rest);
    return z.stn.CurStn;
  }
  void Stations(int n) {
    for (int i = 1; i <= n; ++i) Station("K1S" + std::to_string(i));
  }
  std::string RowText(int row) { return z.io.screen().RowText(row); }
  int ColourAt(int row, int col) { return z.io.screen().CellAt(row, col).fg; }
  PrintingFiles* files = nullptr;
};

}  // namespace zorp::test
