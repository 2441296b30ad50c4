// The message row: the bottom screen row that carries messages and menu lines.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// Prints text on row ScreenRows from column 1, padded or cut to 80 characters. The colour has no
// effect.
void ShowMessage(Zorp& z, std::string_view text, int colour);

}  // namespace zorp
