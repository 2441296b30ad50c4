// What the keys need of the loaded maps.
#pragma once

#include <string_view>

namespace zorp {

struct Zorp;

// The number of labels of the map on screen (SlotLabels of CurSlot), and its replacement.
int SlotLabels(Zorp& z);
void SetSlotLabels(Zorp& z, int labels);
// Names map list entry 0 after the file name given and selects and draws that map (the "CD.MAP"
// overview of the HELP menu).
void ShowListEntryMap(Zorp& z, std::string_view name);

}  // namespace zorp
