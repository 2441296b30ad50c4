// The traffic log file and the printer log.
#pragma once

namespace zorp {

struct Zorp;

// Writes the traffic list to LOGS\BLddhhmm.LOG; force writes it even while logging is off (a unique
// backup save). A missing directory skips the file silently.
void SaveLog(Zorp& z, bool force);
// FILE-Print: chooses which received kinds are copied to the printer (PrintMask).
void PrintMenu(Zorp& z);
// The kinds of PrintMask, one letter per bit from bit 0 ("B" 1 .. "P" 64).
inline constexpr const char* PrintKinds = "BMOSTWP";

}  // namespace zorp
