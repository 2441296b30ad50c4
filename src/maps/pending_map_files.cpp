// Placeholder until map files land: the map on screen has no labels.
#include "maps/map_files.h"

namespace zorp {
int SlotLabels(Zorp&) { return 0; }
void SetSlotLabels(Zorp&, int) {}
void ShowListEntryMap(Zorp&, std::string_view) {}
}  // namespace zorp
