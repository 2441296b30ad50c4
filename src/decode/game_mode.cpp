// The game-mode move line: both stations' move counts in the second-row slot while a game runs.
#include "decode/game_mode.h"

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

void ShowGameMoveLine(Zorp& z) {
  if (!z.rx.GameMode) return;
  // NumText leads with a blank, so move 3 shows as "My Move # 3".
  ShowSlot(z, Slot::SecondRow, "My Move #" + NumText(z.rx.MyMove) + "    His #" + NumText(z.rx.HisMove));
}

}  // namespace zorp
