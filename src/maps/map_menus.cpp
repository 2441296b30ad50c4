// The MAPS menu with its MAP-CONFIG and SHOW sub-menus.
#include <cctype>
#include <cmath>

#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "maps/map_drawing.h"
#include "maps/map_list.h"
#include "maps/map_view.h"
#include "maps/overlays.h"
#include "pages/status_lines.h"

namespace zorp {

namespace {

// MapsMenu compares the key with the capital of each entry here, so a renamed entry needs its test
// changed as well. Up/Dn/Home is answered by the letters U, D and H.
constexpr std::string_view kMapsMenu = "MAPS:  Config>, Features>, Lock, Mrkrs, Overlays>, Plots>, Show>, Up/Dn/Home";
constexpr std::string_view kConfigMenu =
    "MAP-CONFIG: Background, ChangeMplist, Distros, ListMplists, OffsetDatum, Save";
constexpr std::string_view kShowMenu = "SHOW:  Alternate(Map under this one), Callsigns, MapOverlaps";

// A list name becomes part of a file name, so only letters and digits are taken.
bool ListNameOk(std::string_view name) {
  // The name is used as the part after "MAPLIST.", hence three characters at most. A blank answer
  // fails here too, so pressing Enter at the prompt keeps the list in use.
  if (name.empty() || name.size() > 3) return false;
  // The cast matters: isalnum is undefined for a negative char, which a character above 127 can
  // be.
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

void ListFiles(Zorp& z, std::string_view title, std::string_view pattern) {
  OpenPage(z, Page::Other);
  Framebuffer& fb = z.io.screen();
  if (!title.empty()) fb.TextAt(2, 2, title, fb.Foreground());
  int row = 5, col = 1;
  for (const std::string& name : z.io.files().List(pattern)) {
    // Names run down from row 5 and then start a new column 16 further right. On a 25-row screen
    // that is rows 5 to 22 in columns 1, 17, 33, 49 and 65, so names after the 90th are not shown.
    if (row > z.ui.ScreenRows - 3) {
      row = 5;
      col += 16;
      if (col > 65) break;
    }
    fb.TextAt(row++, col, Left(name, 15), fb.Foreground());
  }
}

// The number handed to AskLine starts out as the current value, and an infinite or not-a-number
// result falls back to it. Range checks are left to the caller.
double AskNumber(Zorp& z, std::string_view prompt, double current) {
  std::string answer;
  double number = current;
  AskLine(z, answer, number, prompt);
  return std::isfinite(number) ? number : current;
}

int ConfigMenu(Zorp& z) {
  std::string key;
  AskKey(z, key, kConfigMenu);
  if (key == "B") {
    const double back = AskNumber(z, "BACKground Color", z.set.MapBackColour);
    const double fore = AskNumber(z, "Forground", z.set.MapForeColour);
    // Each colour is checked by itself, so one out of range does not stop the other from changing.
    // Fractions are cut: 7.9 becomes 7, while 15.5 is refused.
    if (back >= 0 && back <= 15) z.set.MapBackColour = std::floor(back);
    if (fore >= 0 && fore <= 15) z.set.MapForeColour = std::floor(fore);
    z.io.screen().Color(ClampToInt(z.set.MapForeColour), ClampToInt(z.set.MapBackColour));
    return mapaction::Redraw;
  }
  if (key == "C") {
    std::string answer;
    double number = 0;
    AskLine(z, answer, number,
            "Using MAPLIST." + z.set.MapListName + ".  Enter another (USA,EAS,WES,MID,CEN,SE,NW,etc)");
    const std::string name = Trim(answer);
    if (ListNameOk(name)) {
      // LoadMapList is handed just z, so the new name has to be in the settings before the call.
      z.set.MapListName = name;
      LoadMapList(z);
      StatusLines(z);
    }
    return mapaction::None;
  }
  if (key == "D") {
    ListFiles(z, "", "MAPS\\*.TXT");
    z.io.screen().TextAt(2, 2, "MAP DISTRO's LOADED:", z.io.screen().Foreground());
    return mapaction::None;
  }
  if (key == "L") {
    ListFiles(z, "", "MAPLISTS\\*.*");
    return mapaction::None;
  }
  if (key == "O") {
    z.set.OffsetNS = AskNumber(z, "Offset map UP or DOWN(-). Enter offset in yards(" + NumText(z.set.OffsetNS) + ")",
                               z.set.OffsetNS);
    z.set.OffsetEW = AskNumber(z, "Offset map LEFT or RIGHT(-). Enter offset in yards(" + NumText(z.set.OffsetEW) + ")",
                               z.set.OffsetEW);
    return mapaction::Redraw;
  }
  if (key == "S") {
    std::string answer;
    double number = 0;
    AskLine(z, answer, number, "(USA is in 1).  SAVE CURRENT MAP IN  3, 5, 7, or 9");
    if (answer == "3" || answer == "5" || answer == "7" || answer == "9") {
      // The test above admits four one-digit answers, so the index stays inside the ten presets:
      // "5" fills Preset[5].
      z.view.Preset[static_cast<size_t>(answer[0] - '0')] = SavedView{z.set.ViewLat, z.set.ViewLon, z.set.ViewRange};
    }
  }
  return mapaction::None;
}

int ShowMenu(Zorp& z) {
  std::string key;
  AskKey(z, key, kShowMenu);
  if (key == "A") {
    // Swapping makes a second Alternate return to the first map. The action skips map selection,
    // which could otherwise replace the index just swapped in.
    std::swap(z.view.MapIndex, z.view.PrevMapIndex);
    return mapaction::Alternate;
  }
  if (key == "C") return CallAreaLabels(z);
  if (key == "M") {
    z.maps.BordersDisplay = true;
    z.maps.BordersAll = true;
    return mapaction::Borders;
  }
  return mapaction::None;
}

}  // namespace

int MapsMenu(Zorp& z) {
  std::string key;
  AskKey(z, key, kMapsMenu);
  if (key == "C") return ConfigMenu(z);
  if (key == "F") return FeaturesMenu(z);
  if (key == "L") {
    // A value of -1 means unlocked, and DrawView selects a map just in that state.
    z.view.MapLock = z.view.MapLock == -1 ? z.maps.CurSlot : -1;
    return mapaction::None;
  }
  if (key == "M") return MileMarkerFinder(z);
  if (key == "O") return OverlaysMenu(z);
  if (key == "P") return PlotsMenu(z);
  if (key == "S") return ShowMenu(z);
  // Zooming redraws the map itself, so these keys return None; returning Redraw would draw it
  // twice.
  if (key == "U") MapZoomKey(z, zoomkey::PgUp);
  else if (key == "D") MapZoomKey(z, zoomkey::PgDn);
  else if (key == "H") MapZoomKey(z, zoomkey::Home);
  return mapaction::None;
}

}  // namespace zorp
