// A status-slot notice in a given colour, leaving the screen's current colour as it was.
#pragma once

#include <string_view>

#include "core/notices.h"
#include "core/zorp.h"

namespace zorp::detail {

inline void ShowSlotColour(Zorp& z, Slot slot, std::string_view text, int colour) {
  Framebuffer& fb = z.io.screen();
  const int saved = fb.Foreground();
  fb.Color(colour);
  ShowSlot(z, slot, text);
  fb.Color(saved);
}

}  // namespace zorp::detail
