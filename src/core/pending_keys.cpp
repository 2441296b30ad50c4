// Placeholder until the key dispatcher lands: keys are taken, "Q" reaches the quit dialogue.
#include "core/keys.h"
#include "core/quit.h"
#include "core/text.h"
#include "core/zorp.h"

namespace zorp {

void DispatchKey(Zorp& z) {
  UiState& ui = z.ui;
  if (ui.KeyText.empty()) ui.KeyText = z.io.keys().InKey();
  if (!ui.QueuedKey.empty()) {
    ui.KeyText = ui.QueuedKey;
    ui.QueuedKey.clear();
  }
  if (ui.KeyText.empty()) return;
  ui.KeyText = UCase(ui.KeyText);
  ui.PageKey = ui.KeyText;
  if (ui.KeyText == "Q") Quit(z);
  z.loop.LastKeyTime = z.io.clock().Timer();
  ui.PageKey.clear();
}

}  // namespace zorp
