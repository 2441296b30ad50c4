// The simulated TNC's traffic file: timed monitored lines, the local digipeater's call and the loop.
#include "link/sim_tnc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "link/detail/tnc_words.h"

namespace zorp {

namespace {

// Reads the traffic text line by line into a SimTraffic. A line sets the loop time, sets the
// digipeater's call, or becomes a timed event; blank lines and # lines are passed over, and the
// rest are counted in skipped. The events are then sorted and the loop time is fitted to the last
// one.
constexpr size_t kTrafficLineCap = 250;

// "12.5" and "300", nothing else: a time must be all number.
bool ParseSeconds(const std::string& s, double& out) {
  // Exponents, signs, "inf" and "nan" fail the character test below, and a lone "." fails for want
  // of a digit.
  if (s.empty() || s.size() > 12) return false;
  bool digit = false, point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.' && !point) point = true;
    else return false;
  }
  if (!digit) return false;
  out = std::strtod(s.c_str(), nullptr);
  return std::isfinite(out);
}

}  // namespace

SimTraffic ParseSimTraffic(std::string_view text) {
  SimTraffic t;
  double loop = -1;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string trimmed = Trim(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const size_t blank = trimmed.find(' ');
    const std::string head = trimmed.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : LTrim(trimmed.substr(blank + 1));
    double seconds = 0;
    // A LOOP without a usable time above 0 falls through to the skipped count.
    if (head == "LOOP" && ParseSeconds(rest, seconds) && seconds > 0) {
      loop = seconds;
    } else if (head == "DIGI" && detail::ValidCall(UCase(rest))) {
      t.digi = UCase(rest);
    } else if (ParseSeconds(head, seconds) && rest.size() <= kTrafficLineCap) {
      const size_t gt = rest.find('>');
      const std::string source = UCase(rest.substr(0, gt));
      // The source before '>' must be 1 to 9 characters long, and a ':' must follow later.
      const bool header = gt != std::string::npos && gt >= 1 && gt <= 9 && rest.find(':', gt) != std::string::npos;
      bool clean = header;
      // No line ends or NULs inside a frame; codes 28 and up can be Mic-E data.
      for (unsigned char c : rest)
        if (c < 28) clean = false;
      if (clean) t.events.push_back({seconds, rest, source});
      else ++t.skipped;
    } else {
      ++t.skipped;
    }
  }
  // Stable, so events with equal times keep their order in the file.
  std::stable_sort(t.events.begin(), t.events.end(), [](const SimEvent& a, const SimEvent& b) { return a.at < b.at; });
  const double last = t.events.empty() ? 0 : t.events.back().at;
  // The loop ends at least 1 s after the last event: with that at 30, LOOP 10 becomes 31, and no
  // LOOP gives 90.
  t.loop = loop > 0 ? std::max(loop, last + 1) : last + 60;
  return t;
}

}  // namespace zorp
