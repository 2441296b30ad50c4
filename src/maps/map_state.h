// Map list, loaded maps and the view.
#pragma once

#include <array>
#include <string>

namespace zorp {

// A saved view: centre and range. A view whose latitude is 0 is empty.
struct SavedView {
  double Lat = 0, Lon = 0, Range = 0;
};

struct ViewState {
  int MapIndex = 0;
  double CosLat = 1.0;  // the longitude scale of the view: cos(ViewLat), recomputed at each redraw
  int SymbolScale = 1;  // 2 on HF, 1 otherwise
  double CursorLat = 0, CursorLon = 0;  // the map cursor, degrees, west positive
  double LabelLevel = 8192;             // label range threshold, scaled with zoom
  bool TiltView = false;                // perspective view
  SavedView StartView;                  // restored by the End key
  std::array<SavedView, 10> Preset{};   // the digit keys' views; preset 0 is never filled
  double RowScale = 1;                  // scale of text-row positions (4/7 on a 200-line display)
  double CellHeight = 14;               // pixel height of a text row
};

struct MapsState {
  int MapCount = 0;
  std::string StationFilter;    // the display filter of the station plot ("" = every station)
  bool BackgroundPlot = false;  // the map is kept current while another page is on screen
  bool BordersDisplay = false;  // the map-borders display is on
  bool BordersAll = false;      // ... entered through SHOW-MapOverlaps
  bool ShowAllStations = true;  // no display filter
  double FadeMinutes = 120;     // age after which a station is drawn faded, 0 = never
  double FadeLoadTime = 0;      // when an older, dated picture was loaded
  bool ShowCalls = true;        // call-sign labels beside the symbols
  bool DotsOnly = false;        // every station drawn as a dot
  bool MapLoadFailed = false;   // the last map file could not be opened
};

}  // namespace zorp
