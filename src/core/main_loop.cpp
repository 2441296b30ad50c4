// Interim start-up and loop: enough for the platform and the player to run end to end.
#include "core/error_trap.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/station_table.h"
#include "core/text.h"
#include "core/zorp.h"

namespace zorp {

void StartUp(Zorp& z, const StartOptions& options) {
  ApplyDefaults(z.set);
  // Applied after the defaults, so that the options win.
  for (const auto& [name, value] : options.Settings) SetSetting(z.set, name, value);
  UpdateStamps(z);
  if (options.OwnCall) {
    // The call fills columns 1-9, " @" 10-11 and the seven-character stamp 12-18, so the position
    // starts at column 19, where ReadPosition's text begins. The stamp must be fresh by now.
    z.stn.StnLine[0] = Line80(PadTo(*options.OwnCall, 9) + " @" + z.stn.ZuluStamp +
                              (options.OwnText ? *options.OwnText : "0000.00N/00000.00W-"));
    z.tnc.MYCALL = RTrim(Left(z.stn.StnLine[0], 9));
  }
  z.ui.ScreenRows = z.set.ScreenLines == 43 ? 43 : 25;
  z.io.screen().SetMode(z.ui.ScreenRows);
  z.io.screen().Cls();
  if (z.set.TncPortOn) {
    Guard(z, [&] { z.tnc.Port1 = z.io.OpenPort(z.set.TNCport, static_cast<int>(Val(z.set.TNCbaud))); });
  }
  // Until this is set, Guard answers an IllegalCall with false instead of the diagnostic screen.
  z.trap.Installed = true;
}

// ResumeMainLoop drops the rest of a pass, and the next one starts with FileMissing cleared.
void MainLoop(Zorp& z) {
  for (;;) {
    try {
      z.trap.FileMissing = 0;
      if (z.tnc.Port1 && z.tnc.Port1->Waiting() > 0) z.tnc.TNCbuffer += z.tnc.Port1->Read(4096);
      z.io.keys().InKey();
      z.io.Idle();
    } catch (const ResumeMainLoop&) {
    }
  }
}

}  // namespace zorp
