// The WX menu, its displays (county labels and the wind-flow field) and the message timing view.
#include "sensors/wx_menu.h"

#include <cmath>
#include <string>

#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "maps/map_drawing.h"
#include "maps/map_view.h"
#include "maps/plot.h"
#include "sensors/weather_alarm.h"
#include "sensors/weather_station.h"
#include "sensors/wx_metar.h"
#include "transmit/own_reports.h"
#include "transmit/schedule.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// Runs the WX key: on the messages page it writes retry times beside the outgoing lines, elsewhere
// WxMenu acts on one chosen letter and reports through redraw whether the map must be drawn
// afresh. Settings that change the map's look ask for that redraw, while county labels and the
// wind field are drawn straight onto the screen. ComputeWindFlow only fills z.wx.WindFlow, so it
// must run before DrawWindFlow.
constexpr const char* WindSymbols = "$(*:<@QT_egptw{W";
constexpr int CountyColour = 14;
constexpr int FlowColour = 11;

// Flags are numbers here: 0 is off and becomes -1, whatever else counts as on and becomes 0.
double Toggle(double flag) { return flag != 0 ? 0 : -1; }

// Beside the outgoing lines of the messages page: when each is sent next.
void MessageTimes(Zorp& z) {
  const MsgState& m = z.msg;
  // With 25 rows, 5 incoming and 3 outgoing messages the times go to rows 15, 16 and 17.
  int row = z.ui.ScreenRows - 2 - m.MsgInCount - m.MsgOutCount;
  if (row < 1) row = 1;
  Framebuffer& fb = z.io.screen();
  for (int k = 1; k <= m.MsgOutCount && k < static_cast<int>(m.MsgRetryTime.size()); ++k, ++row) {
    if (row > z.ui.ScreenRows) break;
    fb.Locate(row, 1);
    fb.Print(TimeToGoText(z, "", m.MsgRetryTime[static_cast<size_t>(k)]));
  }
}

void DrawWindFlow(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  for (const WindFlowPoint& p : z.wx.WindFlow) {
    const int x = Pix(p.x), y = Pix(p.y);
    fb.Line(x, y, Pix(p.x + p.u), Pix(p.y + p.v), FlowColour);
    fb.PSet(x, y, FlowColour);
  }
}

// What the map shows beside a station. None hides the labels and keeps the format for later.
void CallLabelMenu(Zorp& z) {
  const std::string key = MenuChoice(z, "CALLSIGN FORMATS:  Callsigns, Baro, Temps, Winds, Spd/alt, None");
  if (key.empty()) return;
  if (key == "N") {
    z.maps.ShowCalls = false;
    return;
  }
  const std::string keys = "CWSBT";
  const double formats[] = {0, 1, 3, 8, 9};
  // The letter's place in keys picks the format, so both lists must keep the same order and cover
  // the letters the menu can return: S is at place 2 and gives 3.
  z.set.CallFormat = formats[keys.find(key[0])];
  z.maps.ShowCalls = true;
}

// The displays menu; true when the map must be redrawn.
bool DisplaysMenu(Zorp& z, int labels) {
  const std::string key = MenuChoice(z, "WX DISPLAYS:  JustWXalways, No-countys, Show-countys, Windflow");
  if (key == "S") {
    ShowCounties(z, labels);
    return false;
  }
  if (key == "W") {
    ComputeWindFlow(z);
    DrawWindFlow(z);
    return false;
  }
  if (key == "J") z.set.JustWx = Toggle(z.set.JustWx);
  if (key == "N") z.wx.CountyMarks = !z.wx.CountyMarks;
  // Also reached when no letter was chosen, so the map is redrawn then too.
  return true;
}

}  // namespace

void ShowCounties(Zorp& z, int labels) {
  // Cleared before the slot test, so without a valid map slot the list is empty and not left over
  // from another map.
  z.wx.CountyLabels.clear();
  const int slot = z.maps.CurSlot;
  if (slot < 0 || slot >= static_cast<int>(z.maps.Slots.size())) return;
  const MapSlot& m = z.maps.Slots[static_cast<size_t>(slot)];
  const int last = std::min(labels, static_cast<int>(m.LblText.size()) - 1);
  for (int k = 1; k <= last; ++k) {
    const std::string& text = m.LblText[static_cast<size_t>(k)];
    if (At(text, 3) != '_') continue;
    // Kept before the distance test, so the list also holds counties too far off the screen to be
    // drawn.
    z.wx.CountyLabels.push_back(k);
    const Pixel p = ScreenPoint(z, m.LblLat[static_cast<size_t>(k)], m.LblLon[static_cast<size_t>(k)]);
    if (std::abs(p.x) > 2000 || std::abs(p.y) > 2000) continue;
    z.io.screen().Box(static_cast<int>(p.x) - 3, static_cast<int>(p.y) - 2, static_cast<int>(p.x) + 3,
                      static_cast<int>(p.y) + 2, CountyColour);
    DrawLabel(z, p.x, p.y, RTrim(text), 0, CountyColour);
  }
}

void ComputeWindFlow(Zorp& z) {
  struct Station {
    double x, y, length, angle;
  };
  std::vector<Station> stations;
  const StationTable& t = z.stn;
  for (int r = 0; r <= t.StnCount; ++r) {
    const std::string& line = t.Line(r);
    const char code = At(line, 37);
    if (code == '\0' || std::string_view(WindSymbols).find(code) == std::string_view::npos) continue;
    if (Mid(line, 19, 7) == "0000.00") continue;
    double lat = 0, lon = 0;
    StationPosition(line, lat, lon);
    const double speed = Val(Mid(line, 42, 3));
    // The logarithm holds back strong winds: speed 10 gives 22.4 pixels and 40 gives 33.6. Calm is
    // set to 0 because ln(2) * 9 would still draw 6.2.
    const double length = speed == 0 ? 0 : std::log(speed + 2) * 9;
    // Turns a compass bearing into radians from the x axis: 090 becomes 0 and points right, 000
    // becomes a quarter turn, which the minus sign on v points up because y grows downwards.
    stations.push_back({XOf(z, lon), YOf(z, lat), length, (90 - Val(Mid(line, 38, 3))) / 57.3});
  }
  z.wx.WindFlow.clear();
  // Without a station the weights would sum to 0 and u / w would divide by it.
  if (stations.empty()) return;
  const double cosLat = z.view.CosLat != 0 ? z.view.CosLat : 1;
  for (int y = 16; y <= 316; y += 24) {
    for (int x = 20; x <= 640; x += 30) {
      double w = 0, u = 0, v = 0;
      for (const Station& s : stations) {
        // A station on a grid point would weigh infinitely; a pixel's distance is close enough.
        const double d2 = std::max((x - s.x) * (x - s.x) + (y - s.y) * (y - s.y), 1.0);
        // Calm stations add weight but no length and so shorten the arrows near them: with cosLat
        // 1, 22.4 pixels at distance 10 and a calm station at distance 20 give 0.224 / 0.0125 =
        // 17.9.
        w += 1 / d2;
        u += std::cos(s.angle) * s.length / cosLat / d2;
        v += -std::sin(s.angle) * s.length / d2;
      }
      z.wx.WindFlow.push_back({static_cast<double>(x), static_cast<double>(y), u / w, v / w});
    }
  }
}

void WxMenu(Zorp& z, int& redraw, int& labels) {
  redraw = 0;
  if (z.ui.ScreenPage == Page::Messages) {
    MessageTimes(z);
    return;
  }
  const std::string key = MenuChoice(z, "WX:  Alarms>, Calls>, Displays>, Enter, GetMETAR, Log, Metric, Query");
  if (key == "A") {
    WeatherAlarms(z);
  } else if (key == "C") {
    CallLabelMenu(z);
    redraw = -1;
  } else if (key == "D") {
    if (DisplaysMenu(z, labels)) redraw = -1;
  } else if (key == "E") {
    if (z.set.Locked != 0) return;
    EnterWeather(z);
    ShowWeather(z, 0);
    if (MapOnScreen(z)) PlotStation(z, 0, "");
  } else if (key == "G") {
    GetMetar(z);
  } else if (key == "L") {
    z.set.WxLog = Toggle(z.set.WxLog);
  } else if (key == "M") {
    z.set.UseKm = Toggle(z.set.UseKm);
    redraw = -1;
  } else if (key == "Q") {
    SendPacket(z, 1, "?WX?");
  }
}

}  // namespace zorp
