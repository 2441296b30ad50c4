// Placeholder until overlays land: nothing is drawn and the menus do nothing.
#include "maps/overlays.h"

namespace zorp {
void OverlaysOff(Zorp&) {}
void DrawOverlays(Zorp&) {}
void DrawDfPlots(Zorp&) {}
int MileMarkerFinder(Zorp&) { return 0; }
int OverlaysMenu(Zorp&) { return 0; }
int CallAreaLabels(Zorp&) { return 0; }
int DfPlotsMenu(Zorp&) { return 0; }
int TrafficPlot(Zorp&) { return 0; }
void DfBearingLine(Zorp&, int, double, double) {}
int DfStrengthColour(Zorp&, int) { return 9; }
// Until the dialogue lands the line is accepted as it stands.
bool EditReport(Zorp&, std::string&) { return true; }
}  // namespace zorp
