// The decaying schedule's next period and due time, capped by the path's length.
#include "base/state/zorp.h"
#include "base/text.h"
#include "transmit/schedule.h"

namespace zorp {

// Sets when a repeated report goes out next: the period grows by a partly random factor, up to a
// cap that PathHops helps to set from the commas before any slash in the path.
int PathHops(const Zorp& z) {
  if (z.set.NetMode == -1) return 3;
  const std::string& path = z.set.UNPROTOpath;
  const size_t slash = path.find('/');
  const std::string_view digis = std::string_view(path).substr(0, slash);
  int commas = 0;
  for (char ch : digis) commas += ch == ',';
  return commas + 1;
}

void Reschedule(Zorp& z, double& period, double factor, double capFactor, bool capOn, double& due) {
  const int hops = PathHops(z);
  double ceiling = hops > 1 ? hops * 450.0 : 600.0;
  if (ceiling > z.set.MaxPeriod) ceiling = z.set.MaxPeriod;
  // With factor 2.1, a period of 100 becomes 187 to 237 s before the cap.
  period = Single(2 + period * (factor - 0.25 + z.io.clock().Rnd() / 2));
  if (capOn && period > capFactor * ceiling) period = capFactor * ceiling;
  due = Single(z.io.clock().Timer() + period);
}

}  // namespace zorp
