/*
 * Joins both move counters of the receive state into one status-slot notice.
 */
#include "decode/game_mode.h"

#include "core/notices.h"
#include "core/text.h"
#include "core/zorp.h"

namespace zorp {

void ShowGameMoveLine(Zorp& z) {
  if (!z.rx.GameMode) return;
  // NumText leads with a blank, so move 3 shows as "My Move # 3".
  ShowSlot(z, Slot::SecondRow, "My Move #" + NumText(z.rx.MyMove) + "    His #" + NumText(z.rx.HisMove));
}

}  // namespace zorp
