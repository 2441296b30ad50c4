// The NMEA log: every sentence that made a fix, with the call of its station, appended to its file.
// Each line is appended and the file closed again at once, so the log on disk is complete up to the
// last sentence even when the program does not end through the quit command.
#include "sensors/nmea_log.h"

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"

namespace zorp {

void ToggleNmeaLog(Zorp& z) {
  GpsState& g = z.gps;
  if (g.NmeaLogOn) {
    CloseNmeaLog(z);
    return;
  }
  const std::string& stamp = z.stn.LocalStamp7;
  g.NmeaLogName = "logs\\NMEA" + Mid(stamp, 3, 4) + "." + Mid(stamp, 1, 2);
  ShowSlotColour(z, Slot::WideTop, "OPENING NMEA FILE: " + g.NmeaLogName, 14);
  Cue(z, 2);
  const bool created = Guard(z, [&] { z.io.files().Open(g.NmeaLogName, TextFile::Mode::Output)->Close(); });
  g.NmeaLogOn = created;
}

void CloseNmeaLog(Zorp& z) {
  GpsState& g = z.gps;
  if (!g.NmeaLogOn) return;
  ShowSlotColour(z, Slot::WideTop, "CLOSING FILE " + g.NmeaLogName, 14);
  Cue(z, 2);
  g.NmeaLogOn = false;
}

void WriteNmeaLog(Zorp& z, std::string_view call9, std::string_view sentence) {
  GpsState& g = z.gps;
  if (!g.NmeaLogOn) return;
  std::string text(sentence);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  const std::string entry = PadTo(call9, 9) + text;
  // A log that cannot be written any more is switched off rather than failing on every sentence.
  if (!Guard(z, [&] {
        auto file = z.io.files().Open(g.NmeaLogName, TextFile::Mode::Append);
        file->PrintLine(entry);
        file->Close();
      })) {
    g.NmeaLogOn = false;
  }
}

}  // namespace zorp
