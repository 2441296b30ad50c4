// The TNC conversation's state and the two serial channels.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace zorp {

struct TncState {
  std::unique_ptr<SerialPort> Port1;  // channel 1: the TNC port
  std::unique_ptr<SerialPort> Port2;  // channel 2: the device port (GPS, weather station, DF unit)
  std::string UNcmd = "UN ZRP830";
  std::string PathInTNC;
  std::string TNCbuffer;
  std::string TNCreply;
  std::string MYCALL = "NOCALL";
  double LastTxTime = 0;
  double HspStart = 0, HspReturn = 0;
};

}  // namespace zorp
