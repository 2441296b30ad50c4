// Map list, loaded maps, the view and what the map drawing remembers between draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zorp {

// A saved view: centre and range. A view whose latitude is 0 is empty.
struct SavedView {
  double Lat = 0, Lon = 0, Range = 0;
};

struct ViewState {
  int MapIndex = 0;      // map list entry chosen for the current view
  int PrevMapIndex = 0;  // the entry chosen before it (SHOW-Alternate swaps the two)
  double CosLat = 1.0;   // the longitude scale of the view: cos(ViewLat), recomputed at each redraw
  int SymbolScale = 1;   // 2 on HF, 1 otherwise

  // Display geometry, from the graphics mode (350 or 200 lines).
  double YCentre = 175;    // vertical centre of the map, pixels
  double VScale = 1;       // vertical pixels per unit of the 350-line geometry
  double RowScale = 1;     // scale of text-row positions (4/7 on a 200-line display)
  double CellHeight = 14;  // pixel height of a text row

  // Scales of the last draw.
  double PixPerDeg = 10000.0 / 8192;   // 10000 / ViewRange
  double XAspect = 1.3714;             // 1.3714 x CosLat
  double VPixPerDeg = 10000.0 / 8192;  // PixPerDeg x VScale

  double CursorLat = 0, CursorLon = 0;  // the map cursor, degrees, west positive
  double LabelLevel = 8192;             // label range threshold, scaled with zoom
  int MapLock = -1;                     // -1 the map follows the view; else the slot kept on screen
  bool TiltView = false;                // perspective view
  bool AskForQTH = false;               // a fresh configuration asks for the own position on the map
  SavedView StartView;                  // restored by the End key
  std::array<SavedView, 10> Preset{};   // the digit keys' views; preset 0 is never filled
  std::string RegionHint;               // the regional map list suggestion shown below range 128

  // The cursor mark on screen: its text cell (0 = none drawn) and its last pixel position.
  int CursorRow = 0, CursorCol = 0;
  bool CursorPixelValid = false;
  double CursorX = 0, CursorY = 0;

  // The pointer on the map: the last position seen, the buttons held, and the zoom bar.
  int PointerX = -1, PointerY = -1;
  bool PointerLeft = false, PointerRight = false;
  bool ZoomBarShown = false;
  double ZoomLat = 0, ZoomLon = 0;  // the cursor remembered when the zoom bar opened
};

// One entry of the map list.
struct MapEntry {
  std::string MapName = std::string(21, ' ');  // blank padded, as written in the list
  double MapLat = 0, MapLon = 0;               // the map's centre, degrees, west positive
  double MapSize = 0;                          // half-height of the area covered, nautical miles
};

// The world list names some 4,200 maps; a map of a region made finer holds up to 12,000 records.
inline constexpr int MapListCapacity = 6000;     // entries 1..6000: the world list holds 4164
inline constexpr int SlotPointCapacity = 12000;  // point records 1..12000
inline constexpr int SlotLabelCapacity = 199;    // labels 1..199

// Where one polyline of a loaded map lies, in map units, so that a draw can pass over a polyline the
// view does not reach without transforming its points.
struct PolylineBox {
  int Marker = 0;                                // the pen-up record that starts it
  int Last = 0;                                  // its last record (the one before the next marker)
  int MinX = 0, MaxX = -1, MinY = 0, MaxY = -1;  // of its point records; MinX > MaxX when it has none
};

// One loaded map. A point record with PtX = 0 is a pen-up marker whose PtY is the feature code of the
// polyline that starts with the next record.
struct MapSlot {
  std::string SlotFile;             // the file name as opened, less its "MAPS\" prefix
  double SlotLat = 0, SlotLon = 0;  // the reference corner, degrees, west positive
  double SlotScale = 0;             // map units per degree
  double SlotUse = 0;               // +1 per draw; every slot restarts at 1 on an eviction
  int SlotPoints = 0;               // last point index written
  int SlotLabels = 0;               // labels stored
  std::vector<int16_t> PtX = std::vector<int16_t>(SlotPointCapacity + 1, 0);
  std::vector<int16_t> PtY = std::vector<int16_t>(SlotPointCapacity + 1, 0);
  std::vector<std::string> LblText = std::vector<std::string>(SlotLabelCapacity + 1);  // 12 characters
  std::vector<double> LblLat = std::vector<double>(SlotLabelCapacity + 1, 0.0);
  std::vector<double> LblLon = std::vector<double>(SlotLabelCapacity + 1, 0.0);
  std::vector<double> LblRange = std::vector<double>(SlotLabelCapacity + 1, 0.0);
  // One box per pen-up marker, in record order; filled by MeasurePolylines once the store is loaded.
  std::vector<PolylineBox> Polylines;
};

struct MapsState {
  // Entry 0 is used only by the HELP map. On the heap: the world list's capacity is too big for a stack.
  std::vector<MapEntry> MapList = std::vector<MapEntry>(MapListCapacity + 1);
  int MapCount = 0;
  bool ListIsDefault = false;  // the list is the uncustomised default: ask for the own position
  bool FirstList = true;       // until the first map list has set the view
  std::array<MapSlot, 3> Slots{};
  int CurSlot = -1;        // slot of the map on screen, -1 none
  int NextSlot = 0;        // slot the next load fills; above 2 every load evicts
  bool MapsFound = false;  // a map file has opened at least once

  // Feature switches of the FEATURES menu.
  bool ShowMapLines = true;  // the vector map; off draws range rings instead
  bool ShowRoads = true;     // feature codes 4, 7, 12
  bool ShowWater = true;     // code 3
  bool ShowBorders = true;   // code 6
  bool ShowRail = false;     // railroads (code 8) in colour 7 instead of 8
  bool DimMap = false;       // codes 9..15 drawn as code - 8
  bool ShowCalls = true;     // call-sign labels beside the stations
  bool ShowHeadings = true;  // course vectors of moving stations
  int LabelColour = 1;       // colour of the map labels, 0 hides them

  int NoClear = 0;                   // the next map draw keeps the screen (1 also skips the vectors)
  int MapLinesDrawn = 0;             // segments of map polylines the last vector draw handed to the screen
  std::string StationFilter;         // the display filter ("obj", "spcl", "DoW", a symbol, ...)
  bool ShowAllStations = true;       // no display filter
  bool BackgroundPlot = false;       // the map is kept current while another page is on screen
  bool BordersDisplay = false;       // the map-borders display is on
  bool BordersAll = false;           // ... entered through SHOW-MapOverlaps
  std::vector<std::string> CapGrid;  // the CAP chart records, read once
  bool CapGridTried = false;         // the CAP chart file was looked for

  // Station plotting.
  double FadeMinutes = 120;              // age after which a station is drawn in colour 8; 0 never
  int PhgMode = 0;                       // 0 off, -1 circles with symbols, 2 circles only (DF strength)
  bool DotsOnly = false;                 // every station drawn as "//"
  bool ReplayPlot = false;               // stations come from the track replay
  std::vector<std::string> SymbolNames;  // table, code, name; read on first use
  double FadeLoadTime = 0;               // when an older, dated picture was loaded
  bool MapLoadFailed = false;            // the last map file could not be opened

  // Overlays and the direction-finding plots.
  bool DfPlotOn = false;       // the DF strength plot is drawn at each redraw until the space bar
  int DfHeard = 0;             // 1 plots the reports of stations that heard the signal, 0 the others
  std::string LastOverlay;     // the last "Other" overlay file name
  bool MileMarkShown = false;  // the last mile marker found is drawn at each redraw
  bool MileMarkNS = false;     // ... as a latitude (a north-south highway), else a longitude
  double MileMark = 0;
};

}  // namespace zorp
