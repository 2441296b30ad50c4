// The ring of the last 13 raw monitored lines shown by the VIEW command.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// Stores a raw line (longer than 2 characters) in the next slot of ViewRing.
void AddToViewRing(Zorp& z, std::string_view line);

}  // namespace zorp
