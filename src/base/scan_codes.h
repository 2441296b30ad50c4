// Scan codes of the extended keys, as the keyboard gives them: the key tables, the pagers and the
// replay's zoom keys all read them.
#pragma once

namespace zorp {

namespace scan {
constexpr int AltE = 18, AltT = 20, AltS = 31, AltC = 46, AltN = 49, F1 = 59, F2 = 60, F5 = 63, F6 = 64, F7 = 65,
              F8 = 66, F9 = 67, F10 = 68, Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
              PgDn = 81, Ins = 82;
}  // namespace scan

}  // namespace zorp
