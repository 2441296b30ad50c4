// The emulated text TNC over a network feed: a TCP server that sends monitored lines as text after
// a login line. Lines beginning "#" are the server's comments: they go to the status slot, never to
// the decoder. Own packets go out as monitored lines ("MYCALL>DEST,PATH:text") only when the
// NetTransmit setting is on: a feed is listened to unless the operator says otherwise.
#pragma once

#include <memory>
#include <string>

#include "link/tnc_emulation.h"

namespace zorp {

class NetFeed : public TncEmulation {
 public:
  NetFeed(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name);

 protected:
  void Start() override;
  void Heard(std::string_view bytes) override;
  void Send(const UiFrame& frame) override;
  void WireLost() override;

 private:
  void Line(const std::string& line);
  std::string line_;       // the line being received
  bool overLong_ = false;  // the line being received is dropped at its end
};

// The login line for a feed: the setting with every "{MYCALL}" replaced by the call.
std::string NetLoginLine(std::string_view login, std::string_view myCall);
// The login as it may be shown: what stands up to the call ("{MYCALL}") and "****" for the rest, which
// may hold a passcode; only "****" when it names no call; "" for none.
std::string MaskedLogin(std::string_view login);

// "net:host:port": the feed on the TCP connection wire.
std::unique_ptr<SerialPort> OpenNetFeed(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name);

}  // namespace zorp
