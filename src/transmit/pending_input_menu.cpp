// Placeholder until the INPUT menu lands.
#include "transmit/input_menu.h"

namespace zorp {
void InputMenu(Zorp&) {}
void MoveStationToCursor(Zorp&, int) {}
void EditAsObject(Zorp&, int) {}
}  // namespace zorp
