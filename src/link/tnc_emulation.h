// A text-mode TNC emulated in the program, between it and a link that carries frames instead of
// text (a TNC in KISS mode, a network feed). The program keeps talking to it as to a TNC-2: Ctrl-C
// enters command mode and gets "cmd:", MYCALL, MYALIAS (MYA), UNPROTO (UN, with VIA), BTEXT (BT),
// BEACON (B) and ECHO are taken and remembered, CONV or K return to converse mode, and every other
// command is accepted quietly, as a TNC accepts a setting it holds. Each converse-mode line becomes
// one UI frame from MYCALL to the UNPROTO destination via its digipeaters; each frame heard comes
// back as the monitored line a TNC prints for it. The back-end (kiss_tnc.h, net_feed.h) decides
// what a frame is on the wire.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "base/state/link_counts.h"
#include "link/ax25_frame.h"
#include "link/detail/tnc_words.h"

namespace zorp {

// What a link takes from the program's settings when its port opens.
struct TncLinkSettings {
  // KISS parameters in the TNC's own units (TXDELAY, slot time and TXtail in 10 ms); below 0 means
  // not set, and nothing is sent for it.
  int kissTxDelay = -1, kissPersistence = -1, kissSlotTime = -1, kissTxTail = -1;
  bool kissDigipeat = false;  // repeat frames whose next digipeater is MYCALL or the alias
  std::string netLogin;       // the line sent after each connect to a feed; {MYCALL} replaced
  bool netTransmit = false;   // own packets go out over a feed
  // What the program last gave its TNC, so that a link opened again holds it at once, as a TNC
  // that stayed on would: the call (also {MYCALL} of the login), the alias ("RELAY", "ECHO/RELAY"),
  // and the UNPROTO setting ("ZRP830 VIA WIDE"). Empty ones are left unset.
  std::string myCall, alias, unproto;
  // Where the link counts what it drops and does, so that the counts outlive a reconnect; the
  // port keeps counts of its own when null.
  TncLinkCounts* counts = nullptr;
  // Shows a feed server's comment in a status slot; may be empty.
  std::function<void(std::string_view)> notice;
  // Seconds on a clock that never goes back (duplicate suppression, beacons); steady time if empty.
  std::function<double()> now;
};

class TncEmulation : public SerialPort {
 public:
  TncEmulation(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name);
  ~TncEmulation() override;

  std::string Name() const override { return name_; }
  int Waiting() override;
  std::string Read(int max) override;
  void Write(std::string_view bytes) override;
  void SetDtr(bool on) override { wire_->SetDtr(on); }
  void SetRts(bool on) override { wire_->SetRts(on); }
  bool Dsr() override { return wire_->Dsr(); }
  int PollFd() const override { return wire_->PollFd(); }
  bool Alive() const override { return wire_->Alive(); }
  // As connected as the wire; a wire found carrying nothing gets the start again once it does.
  bool Connected() override;
  std::string Failure() const override { return wire_->Failure(); }

  // What the emulated TNC holds.
  bool CommandMode() const { return commandMode_; }
  const Ax25Address& MyCall() const { return myCall_; }
  bool HasMyCall() const { return !myCall_.call.empty(); }
  const std::vector<Ax25Address>& Aliases() const { return aliases_; }
  const Ax25Address& Destination() const { return destination_; }
  const std::vector<Ax25Address>& Via() const { return via_; }
  const TncLinkCounts& counts() const { return *counts_; }

 protected:
  // Called before anything else reaches the wire (parameters, a login line): once the wire carries
  // bytes, and again each time it does after a while it did not (a program attaching to the pty).
  virtual void Start() = 0;
  // Bytes arrived from the wire.
  virtual void Heard(std::string_view bytes) = 0;
  // One own frame to go out.
  virtual void Send(const UiFrame& frame) = 0;
  // The wire went away.
  virtual void WireLost() {}

  void Deliver(const std::string& line);  // a monitored line for the program
  SerialPort& wire() { return *wire_; }
  const TncLinkSettings& settings() const { return settings_; }
  double Now() const;
  TncLinkCounts& tally() { return *counts_; }

 private:
  void Pump();
  void Begin();
  void Print(std::string_view text);
  void EndLine();
  void Prompt();
  void Command(const std::string& line);
  void Transmit(const std::string& info, const Ax25Address& destination);
  std::string UnprotoText() const;

  std::unique_ptr<SerialPort> wire_;
  TncLinkSettings settings_;
  TncLinkCounts ownCounts_;
  TncLinkCounts* counts_ = &ownCounts_;
  std::string name_;
  bool started_ = false;
  bool lostSeen_ = false;
  bool detached_ = false;  // the wire lives but carries nothing now
  std::string out_;        // bytes for the program; those before head_ are read already
  std::size_t head_ = 0;
  detail::TypedLine in_{256};  // the line being typed: a converse line longer than a frame holds is cut
  bool commandMode_ = false;
  bool atLineStart_ = true;
  bool echo_ = false;
  Ax25Address myCall_;  // empty call until MYCALL is given
  std::vector<Ax25Address> aliases_;
  Ax25Address destination_{"CQ", 0, false};
  std::vector<Ax25Address> via_;
  std::string beaconText_;
  double beaconEvery_ = 0;  // seconds; 0 no beacon
  double lastBeacon_ = 0;
};

}  // namespace zorp
