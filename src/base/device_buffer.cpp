// Reading the device port into the device buffer in blocks, keeping only its newest bytes.
#include "base/device_buffer.h"

#include <algorithm>
#include <string>

#include "base/state/zorp.h"

namespace zorp {

namespace {

// Far more than any record of the devices: what runs beyond it without a line end is noise.
constexpr size_t kBufferLimit = 2048;
// What one turn takes at most: a device that never pauses (a TCP peer sending without end) must not
// hold the loop, and what it sends beyond waits in the system's buffers.
constexpr int kReadPerTurn = 16384;
constexpr int kReadBlock = 4096;

}  // namespace

void FillDeviceBuffer(Zorp& z) {
  if (!z.tnc.Port2) return;
  std::string& buffer = z.gps.DeviceBuffer;
  int taken = 0;
  for (int waiting = z.tnc.Port2->Waiting(); waiting > 0 && taken < kReadPerTurn; waiting = z.tnc.Port2->Waiting()) {
    const std::string got = z.tnc.Port2->Read(std::min({waiting, kReadBlock, kReadPerTurn - taken}));
    if (got.empty()) break;
    taken += static_cast<int>(got.size());
    buffer += got;
    if (buffer.size() > kBufferLimit) buffer.erase(0, buffer.size() - kBufferLimit);
  }
}

}  // namespace zorp
