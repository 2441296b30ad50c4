// Placeholder until the map list lands; the message row already works so prompts are visible.
#include "maps/map_list.h"

#include "core/text.h"
#include "core/zorp.h"

namespace zorp {
void LoadMapList(Zorp&) {}
// The whole rule, not a placeholder: the file Parts need it before the map list lands.
std::string MapFileName(std::string_view name, std::string_view dir, std::string_view ext) {
  std::string out(name);
  if (!out.empty() && Instr(3, out, ".") == 0) out += "." + std::string(ext);
  const bool anchored = At(out, 2) == ':' || Left(out, 1) == "\\" || Left(out, 1) == "/" || Left(out, 2) == "..";
  if (!anchored) out = std::string(dir) + "\\" + out;
  return out;
}
void ShowMessage(Zorp& z, std::string_view text, int) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(z.ui.ScreenRows, 1, PadTo(text, 80), fb.Foreground(), 0);
}
}  // namespace zorp
