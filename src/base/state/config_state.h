// The configuration file's own state: its name, the items it carries that no setting owns (kept so a
// file written and read back is unchanged), and the character shapes read with the defaults.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zorp {

constexpr int CharShapeLines = 37;  // SYSTEM\CHARS.SYS lines 0..36

struct ConfigState {
  std::string FileName = "\\CFIG821.ZRP";  // chosen at start-up, changed by SETUP-SAVE
  bool WrittenBySetup = false;             // the new-user set-up wrote the file on this start
  std::string Unreadable;                  // why the file there could not be read; empty when read
  std::string Reserved10;                  // the text item of line 10
  double Spare18 = 0;                      // the second number of line 18
  std::array<double, 5> Reserved19{};      // line 19
  double Spare35 = 0;                      // the second number of line 35
  std::array<double, 3> Spare36{};         // the last three numbers of line 36
  std::vector<std::string> LaterLines;     // lines after the known ones that no setting took, kept
  std::vector<std::string> CharShapes = std::vector<std::string>(CharShapeLines);
};

}  // namespace zorp
