// The map files and the three in-memory map slots they are loaded into.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;
struct MapSlot;

// Makes CurSlot the slot holding MapName(MapIndex), loading the map into a slot when none holds it.
// Ends the program (ProgramEnd) when no map file has ever opened.
void EnsureMapLoaded(Zorp& z);

// Works out the slot's polyline boxes from its point store. Whoever fills the store calls it, so that
// the map drawing can pass over the polylines the view does not reach.
void MeasurePolylines(MapSlot& slot);

// The point record of a three-character point code: x in map units, y scaled by vscale.
struct MapPoint {
  int x = 0, y = 0;
};
MapPoint PointCode(std::string_view code, double vscale);

// The number of labels of the map on screen (SlotLabels of CurSlot), and its replacement.
int SlotLabels(Zorp& z);
void SetSlotLabels(Zorp& z, int labels);
// Names map list entry 0 after the file name given and selects and draws that map (the "CD.MAP"
// overview of the HELP menu).
void ShowListEntryMap(Zorp& z, std::string_view name);

}  // namespace zorp
