// A traffic file for the simulated TNC, and what the program types at it. Up to the first NUL byte
// come the program's lines to the TNC (commands, converse lines, Ctrl-C), one written every few
// steps; the traffic file is the rest. The first byte sets the length of a step of the virtual clock
// (1 to 64 s). The TNC then runs for a few hundred steps, its output read as the program reads it.
// The parsed traffic must be in time order, and the TNC must always know when it next speaks.
#include <cmath>

#include "harness.h"
#include "link/sim_tnc.h"
#include "platform/virtual_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zorp::fuzz::Input in(data, size);
  const double step = 1 + in.Byte() % 64;
  const std::vector<std::string> typed = zorp::fuzz::Lines(in.Until('\0'));
  zorp::SimTraffic traffic = zorp::ParseSimTraffic(in.Rest());
  for (size_t i = 1; i < traffic.events.size(); ++i)
    zorp::fuzz::Check(traffic.events[i - 1].at <= traffic.events[i].at, "traffic lines are in time order");

  zorp::VirtualClock clock(zorp::test::TestStart());
  zorp::SimTnc tnc(clock, std::move(traffic), "sim:FUZZ");
  size_t next = 0;
  for (int i = 0; i < 300; ++i) {
    if (i % 4 == 0 && next < typed.size()) tnc.Write(typed[next++] + "\r");
    const double due = tnc.InputDueIn();
    zorp::fuzz::Check(!std::isnan(due) && due >= 0, "the TNC knows when it next speaks");
    clock.Advance(step);
    const int waiting = tnc.Waiting();
    const std::string got = tnc.Read(waiting);
    zorp::fuzz::Check(got.size() == static_cast<size_t>(waiting), "a read takes what was waiting");
  }
  return 0;
}
