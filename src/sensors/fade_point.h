// The F5 key of direction finding: a fade-point object at the map cursor.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;

// The station line of a fade-point object at position (an 18-character position text), or "" when
// none is made.
std::string MarkFadePoint(Zorp& z, std::string_view position);

}  // namespace zorp
