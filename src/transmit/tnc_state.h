// The TNC conversation's state and the two serial channels.
#pragma once

#include <array>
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
  // Slot 0 names the default path with its share; slots 1-3 the alternate paths and their percent.
  std::array<std::string, 4> AltNames{};
  std::array<double, 4> AltPercent{100, 0, 0, 0};
};

}  // namespace zorp
