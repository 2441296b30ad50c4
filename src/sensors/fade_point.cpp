// Fade points: objects left at the map cursor where a hunted signal fades, named by antenna or
// receiver configuration so that the pairs of one configuration can be plotted together.
#include "sensors/fade_point.h"

#include <string>

#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "sensors/direction_finding.h"

namespace zorp {

std::string MarkFadePoint(Zorp& z, std::string_view position) {
  DfState& d = z.df;
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "New Antenna or Rcvr configuration (Y/N)?  [N]");
  if (At(answer, 1) == 'Y') {
    d.FadeLetter += 1;
    d.FadeDigit = 0;
  }
  if (d.FadeLetter > 26) d.FadeLetter = 1;
  d.FadeDigit += 1;
  if (d.FadeDigit > 9) d.FadeDigit = 0;
  const std::string name = "(" + OwnCallLetters(z) + ")" + std::string(1, static_cast<char>(65 + d.FadeLetter)) +
                           NumTrim(d.FadeDigit) + "  ";
  return PadTo(name + " +" + z.stn.ZuluStamp + std::string(position) + "/Fade point", 80);
}

}  // namespace zorp
