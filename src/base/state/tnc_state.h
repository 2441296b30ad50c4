// The TNC conversation's state and the two serial channels.
#pragma once

#include <memory>
#include <string>

#include "base/input_buffer.h"
#include "base/platform.h"
#include "base/state/link_counts.h"

namespace zorp {

struct TncState {
  std::unique_ptr<SerialPort> Port1;  // channel 1: the TNC port
  std::unique_ptr<SerialPort> Port2;  // channel 2: the device port (GPS, weather station, DF unit)
  std::string UNcmd = "UN ZRP830";    // the UNPROTO command without its path
  std::string PathInTNC;              // the path last given to the TNC together with UNcmd
  InputBuffer TNCbuffer;              // read from the TNC port and not yet consumed
  std::string TNCreply;               // the last line ReadTncLine obtained
  // Monitored lines heard while a command sequence read the TNC's replies, each ended by its
  // carriage return, oldest first; they go back in front of TNCbuffer when the sequence ends.
  std::string HeldLines;
  std::string MYCALL = "NOCALL";       // the own call when row 0 of the station table has none yet
  double LastTxTime = 0;               // seconds since midnight of the last packet written
  double HspStart = 0, HspReturn = 0;  // last switch of the shared port to the GPS, and back to the TNC
  bool HspOnGps = false;               // the shared port's DTR is off: the GPS is selected
  // Command sequences in progress (set-up, refresh, terminal, restore). A TNC port that comes back
  // while one runs is not set up again in the middle of it.
  int CommandDepth = 0;
  bool InitDue = false;  // the TNC port was down when the TNC was to be set up, or has come back
  // What keeps each port from working now (index 0 the TNC port, 1 the device port), "" when it
  // works: the device and the system's reason. It is the lasting notice on the map and, for the
  // TNC port, the status line's NO TNC mark. A notice the operator hid stays hidden until the port
  // works again or another problem comes.
  std::string PortProblem[2];
  bool ProblemHidden[2] = {false, false};
  std::string NoticeOnScreen;  // the notice text last printed, to take it away again
  TncLinkCounts LinkCounts;    // what a KISS TNC or feed port dropped and did, over every reconnect
};

}  // namespace zorp
