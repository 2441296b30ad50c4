// AX.25 UI frames (control 0x03, PID 0xF0: unconnected information, what every report travels in),
// and the monitored line a text-mode TNC prints for one: "SRC-n>DEST-n,DIGI1,DIGI2*:info", with "*"
// after the last digipeater that has repeated the frame.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "link/ax25_address.h"

namespace zorp {

constexpr std::size_t kMaxDigipeaters = 8;
// The most a frame may hold of address field and information together; longer ones are not
// traffic a TNC passes on.
constexpr std::size_t kMaxAddressAndInfo = 330;

struct UiFrame {
  Ax25Address destination, source;
  std::vector<Ax25Address> digipeaters;  // at most kMaxDigipeaters
  std::string info;
};

// Why a frame did not become a line.
enum class FrameFault {
  None,
  Address,  // no end bit within 10 addresses, a bad character, fewer than two addresses
  NotUi,    // a control field other than UI, a PID other than 0xF0, or no control/PID at all
  TooLong,  // over kMaxAddressAndInfo bytes of address field and information
};

// The frame's bytes (no KISS framing, no checksum). The destination carries the command bit, the
// source does not, as a TNC sends a UI frame.
std::string EncodeUiFrame(const UiFrame& frame);

// Reads a frame; the fault says why it was refused (the frame is then unspecified).
FrameFault DecodeUiFrame(std::string_view bytes, UiFrame& frame);

// The monitored line of a frame. The information is cut at its first CR or LF, so that one frame
// never reads as two lines.
std::string MonitoredLine(const UiFrame& frame);
// The same into line (its room reused).
void MonitoredLine(const UiFrame& frame, std::string& line);

// DecodeUiFrame then MonitoredLine; "" with the fault when the frame is refused.
std::string FrameToLine(std::string_view bytes, FrameFault& fault);

}  // namespace zorp
