// The dated logs and track histories a logging station writes every minute: kept within the
// operator's LogSpace, the oldest dropped first, so that a station left running never fills its disk.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// After a log or a track history was written: while LOGS\BL*.LOG and HSTS\TK*.HST together take
// more than LogSpace MB, the file written longest ago of them goes (never the one just written,
// keep). Nothing happens with LogSpace 0; a file that cannot be removed is passed over.
void KeepLogSpace(Zorp& z, std::string_view keep);

}  // namespace zorp
