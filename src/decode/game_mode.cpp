#include "decode/game_mode.h"

#include "core/notices.h"
#include "core/text.h"
#include "core/zorp.h"

namespace zorp {

void ShowMoveLine(Zorp& z) {
  ShowSlot(z, Slot::SecondRow, "My Move #" + NumText(z.rx.MyMove) + "    His #" + NumText(z.rx.HisMove));
}

}  // namespace zorp
