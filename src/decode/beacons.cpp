// Beacon and status texts, one BeaconList row per station, and the traffic line a changed one makes.
#include <algorithm>
#include <string>

#include "base/notices.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/detail/report_steps.h"
#include "decode/objects.h"
#include "decode/parsepak.h"
#include "decode/reception.h"

namespace zorp {

namespace {
constexpr int PrintStatus = 8;
}  // namespace

void StoreBeacon(Zorp& z, std::string_view call9, std::string_view text) {
  StationTable& t = z.stn;
  const std::string call = PadTo(call9, 9);
  FindBeacon(z, call);
  if (t.CurBeacon < 0) AddBeacon(z, call, "");
  std::string& row = t.Beacon(t.CurBeacon);

  if (LeftView(z.rx.DestCall, 2) == "ID") {
    ++z.rep.IdCount;
    // A TNC identification is the beacon text only of a station first heard by it: for a station
    // already known it would bury the status text the station sent itself.
    if (t.NewStnFlag) SetMid(row, 18, ".TNC ID:" + std::string(text));
    return;
  }

  const bool same = RTrimView(text) == RTrimView(MidView(row, 18));
  z.rx.UpdateLabel = "BCN:";
  // Written over the row in place (the text is the report's, never the row's own): no allocation.
  row.assign(call).append(1, ' ').append(t.LocalStamp7).append(text);
  PadInPlace(row, 80);
  char type = At(text, 1);
  if (type == '>') z.rx.UpdateLabel = "STA:";

  if (!same) {
    std::string traffic = row;
    if (z.set.SpaceMode != 0 || z.rx.MeteorScatter) {
      traffic = z.rep.ReportLine;
      type = '>';
    }
    if (type == '@' || type == ':' || type == 'T') type = '>';
    if (type == '>' || !ZorpOnly(z)) {
      AddTraffic(z, traffic);
      if (z.ui.CwEnabled) {
        const std::string& newest = t.Traffic(t.TrafficCount);
        ShowBottomLine(z, 6, newest);
        SendMorse(z, "de " + Left(newest, 9) + RTrim(Mid(newest, 25)));
      }
    }
    if (At(text, 1) == '>') PrintReceived(z, PrintStatus, row);
    z.rx.UpdateLabel = "New:";
  }
  MarkUpdate(z, row, " Bcn");
}

}  // namespace zorp
