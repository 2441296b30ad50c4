// The store of a decoded station line: movement test, alarms, map hooks, the merge into the row,
// track history and the page refresh.
#include <cmath>
#include <string_view>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/page_table.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "base/whole_number.h"
#include "decode/detail/report_steps.h"
#include "decode/reception.h"
#include "decode/report.h"
#include "maps/map_view.h"
#include "maps/plot.h"
#include "sensors/nmea_out.h"
#include "storage/new_user_setup.h"
#include "storage/track_history.h"

namespace zorp {

namespace {

constexpr int PrintObjects = 4, PrintWeather = 32, PrintPositions = 64;

// Whether a stored line counts as a move: position beyond the threshold, or a changed report text.
bool Moved(const Zorp& z, const std::string& oldRow, const std::string& nl, double oldLat, double oldLon, double lat,
           double lon) {
  const char sym = At(nl, 37);
  double threshold = 0.0007;
  if (z.set.PosFilter != 0) {
    threshold = 0.0001;
    if (In(sym, "_W\\")) return true;
  }
  if (std::fabs(lat - oldLat) > threshold || std::fabs(lon - oldLon) > threshold) return true;
  if (RTrimView(MidView(nl, 45, 31)) != RTrimView(MidView(oldRow, 45, 31))) return sym != '_' || z.set.WxLog != 0;
  return false;
}

}  // namespace

void PrintReceived(Zorp& z, int bit, const std::string& line) {
  if ((ClampToInt(z.set.PrintMask) & bit) == 0) return;
  Guard(z, [&] { z.io.files().Printer(RTrim(line) + "\r\n"); });
}

void StorePosition(Zorp& z) {
  StationTable& t = z.stn;
  const int row = t.CurStn;
  if (row < 0 || row > t.Capacity() + 1) return;
  z.rx.PositionReady = false;
  const std::string nl = Line80(z.rx.NewLine);
  for (const char ch : MidView(nl, 11, 26))  // columns 11 to 36
    if (ch == '%' || ch == '&') return;

  std::string& stored = t.Line(row);
  double oldLat = 0, oldLon = 0, lat = 0, lon = 0;
  RowPosition(t, row, oldLat, oldLon);
  const bool known = ReadPosition(nl, lat, lon);
  const bool moved = Moved(z, stored, nl, oldLat, oldLon, lat, lon);
  if (moved) {
    if (At(stored, 10) == 'A') z.loop.AlarmStn = row;
    const bool weather = In(At(nl, 37), "_W");
    PrintReceived(z, weather ? PrintWeather : In(At(nl, 11), "*-") ? PrintObjects : PrintPositions, nl);
  }

  // A new station's own position, at last: the set-up can finish.
  const bool settled = row == 0 && known && z.view.AskForQTH;
  if (row == 0) {
    z.rep.OwnLat = lat;
    z.rep.OwnLon = lon;
    if (known) z.view.AskForQTH = false;
  } else if (z.set.ProxRadius != 0 && known && std::fabs(lat - z.rep.OwnLat) < z.set.ProxRadius &&
             std::fabs(lon - z.rep.OwnLon) < z.set.ProxRadius / z.view.CosLat &&
             (z.set.ProxMarkedOnly == 0 || At(stored, 10) == 'R') && (t.NewStnFlag || z.set.ProxAll != 0)) {
    z.loop.AlarmStn = row;
    SetMid(stored, 10, "A");
  }

  if ((MapShown(z) || z.maps.BackgroundPlot) && !z.ui.ScreenOff) {
    if (At(stored, 10) == 'T' && TrackRecentre(z, lat, lon)) {
      Redraw(z);
      ShowSlotColour(z, Slot::WideTop, "   AUTO-TRACK MODE IS ON", 14);
    }
    t.Line(t.Capacity()) = nl;
    PlotStation(z, t.Capacity(), z.maps.StationFilter);
  }

  // The mark in column 10 stays. A full weather record ("%") replaces the rest of the row; any other
  // line only as far as its text goes, so an older comment beyond it survives.
  SetMid(stored, 1, LeftView(nl, 9));
  t.IndexRow(row);
  if (At(nl, 10) == '%') {
    SetMid(stored, 11, MidView(nl, 11));
  } else {
    SetMid(stored, 11, RTrimView(MidView(nl, 11)));
  }

  if (moved) {
    ReportState& r = z.rep;
    if (r.TrackCount + 1 >= TrackRowCount - 1) SaveHistory(z, false);
    // A history that could not be saved (no HSTS directory) keeps its rows; the move is not kept.
    if (r.TrackCount + 1 < TrackRowCount - 1) r.TrackRows[static_cast<size_t>(++r.TrackCount)] = stored;
  }

  if (PositionsShown(z) || z.maps.BackgroundPlot) MarkUpdate(z, stored, " Pos");
  if (z.set.OutGgaDevice != 0 && (row == 0 || z.set.OutNewGga != 0)) SendOwnNmea(z, row);
  if (settled) NewUserPositionKnown(z, lat, lon);
}

}  // namespace zorp
