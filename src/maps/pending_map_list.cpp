// Placeholder until the map list lands; the message row already works so prompts are visible.
#include "maps/map_list.h"

#include "core/text.h"
#include "core/zorp.h"

namespace zorp {
void LoadMapList(Zorp&) {}
void ShowMessage(Zorp& z, std::string_view text, int) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows, 1, PadTo(text, 80), fb.Foreground(), 0);
}
}  // namespace zorp
