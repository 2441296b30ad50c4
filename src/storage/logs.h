// Traffic log and track history files.
#pragma once

namespace zorp {

struct Zorp;

// Writes the traffic log; force writes it even while logging is off (a unique backup save).
void SaveLog(Zorp& z, bool force);

}  // namespace zorp
