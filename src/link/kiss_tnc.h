// The emulated text TNC over a TNC in KISS mode (a hardware TNC switched to KISS, or a software
// modem's KISS port): own frames go out as KISS data frames, heard data frames come back as monitored
// lines, and with the KissDigipeat setting the program digipeats for MYCALL and its alias, as a text
// TNC would have done itself.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "link/kiss_frame.h"
#include "link/tnc_emulation.h"

namespace zorp {

class KissTnc : public TncEmulation {
 public:
  // The same frame is repeated at most once in this many seconds.
  static constexpr double DuplicateSeconds = 30;

  KissTnc(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name);
  ~KissTnc() override;

  // The deframer's counts are folded into counts() as they happen.
  const KissCounts& framing() const { return deframer_.counts(); }

 protected:
  void Start() override;
  void Heard(std::string_view bytes) override;
  void Send(const UiFrame& frame) override;
  void WireLost() override;

 private:
  void TakeCounts();
  void Digipeat(std::string_view bytes, const UiFrame& frame);
  bool IsMine(const Ax25Address& a) const;

  KissDeframer deframer_;
  UiFrame frame_;                                        // the frame being heard
  std::string line_;                                     // its monitored line
  KissCounts taken_;                                     // the deframer's counts already added to counts_
  std::deque<std::pair<double, std::string>> repeated_;  // (when, frame as heard) of frames repeated
};

// "kiss:" + a port name: the KISS TNC on the device that name opens (wire).
std::unique_ptr<SerialPort> OpenKissTnc(std::unique_ptr<SerialPort> wire, TncLinkSettings settings, std::string name);

}  // namespace zorp
