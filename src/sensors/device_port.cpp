// Lines of the device buffer, and the turn's reading of the weather station or the DF unit.
#include "sensors/device_port.h"

#include "base/state/zorp.h"

namespace zorp {

bool TakeDeviceLine(Zorp& z, std::string& line) {
  std::string& buffer = z.gps.DeviceBuffer;
  const size_t end = buffer.find_first_of("\r\n");
  if (end == std::string::npos) return false;
  line = buffer.substr(0, end);
  size_t next = end + 1;
  if (buffer[end] == '\r' && next < buffer.size() && buffer[next] == '\n') ++next;
  buffer.erase(0, next);
  return true;
}

void ReadSensorReport(Zorp& z) {
  if (z.set.WxDevice != 0) ReadWxDevice(z);
  else if (z.set.DfDevice != 0) ReadDfDevice(z);
}

}  // namespace zorp
