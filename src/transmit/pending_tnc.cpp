// Placeholder until the TNC link lands. Opening the ports and reading lines already work so that
// reception runs meanwhile; no TNC commands are sent.
#include "transmit/tnc.h"

#include <cmath>

#include "core/error_trap.h"
#include "core/text.h"
#include "core/zorp.h"

namespace zorp {

// The second port is shared: one of its four device settings is enough to open it. A port that is
// not wanted is not opened, and the writers below test for that.
void OpenPorts(Zorp& z) {
  if (z.set.TncPortOn)
    Guard(z, [&] { z.tnc.Port1 = z.io.OpenPort(z.set.TNCport, static_cast<int>(Val(z.set.TNCbaud))); });
  if (z.set.GpsDevice || z.set.WxDevice || z.set.DfDevice || z.set.OutGgaDevice)
    Guard(z, [&] { z.tnc.Port2 = z.io.OpenPort(z.set.DevicePort, static_cast<int>(Val(z.set.DeviceBaud))); });
}

void InitTNC(Zorp&, int) {}

// Keeps Idle running while it waits. A large backward jump of the clock ends the pause early
// instead of prolonging it.
void TncPause(Zorp& z, double seconds) {
  const double start = z.io.clock().Timer();
  while (std::abs(z.io.clock().Timer() - start) < seconds) z.io.Idle();
}

void TncCommand(Zorp& z, std::string_view text) {
  if (z.tnc.Port1) Guard(z, [&] { z.tnc.Port1->Write(std::string(text) + "\r"); });
  TncPause(z, 0.05);
}

void SendPacket(Zorp& z, int, std::string_view text) {
  if (z.tnc.Port1) Guard(z, [&] { z.tnc.Port1->Write(RTrim(text) + "\r"); });
  // Stamped even without a port, since path changes time their wait from the last packet.
  z.tnc.LastTxTime = z.io.clock().Timer();
}

std::string ReadTncLine(Zorp& z, double timeout) {
  TncState& t = z.tnc;
  const double start = z.io.clock().Timer();
  std::string reply;
  for (;;) {
    // On timeout the whole buffer is handed over, even an unfinished line; otherwise text after
    // the first carriage return stays for the next call.
    if (std::abs(z.io.clock().Timer() - start) >= timeout) {
      reply.swap(t.TNCbuffer);
      t.TNCbuffer.clear();
      break;
    }
    if (const size_t cr = t.TNCbuffer.find('\r'); cr != std::string::npos) {
      reply = t.TNCbuffer.substr(0, cr);
      t.TNCbuffer.erase(0, cr + 1);
      break;
    }
    if (t.Port1 && t.Port1->Waiting() > 0) t.TNCbuffer += t.Port1->Read(t.Port1->Waiting());
    else z.io.Idle();
  }
  // Drops leading control characters, such as the line feed left from a CR LF pair, but keeps
  // \x02.
  size_t lead = 0;
  while (lead < reply.size() && static_cast<unsigned char>(reply[lead]) < 32 && reply[lead] != '\x02') ++lead;
  t.TNCreply = reply.substr(lead);
  return t.TNCreply;
}

void HspPoll(Zorp&) {}
void RestoreTNC(Zorp&, char, TextFile* restoreFile) {
  if (restoreFile) restoreFile->Close();
}

}  // namespace zorp
