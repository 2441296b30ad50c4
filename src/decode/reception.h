// Monitored-line reception: cleaning, header parsing and filtering, and dispatch of the payload.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// Decodes one monitored line; leaves NewLine and PositionReady for the caller to store.
void DoRcvPkt(Zorp& z, std::string line);
// Redraws a changed row on an open list page, or shows it in the status slot.
void MarkUpdate(Zorp& z, std::string_view line, std::string_view kind);

}  // namespace zorp
