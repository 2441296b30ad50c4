// Placeholder until the prompt forms land: a plain one-key prompt so that dialogues run meanwhile.
#include <cmath>

#include "core/prompts.h"
#include "core/text.h"
#include "core/zorp.h"
#include "maps/map_list.h"

namespace zorp {

void WaitKey(Zorp& z, std::string& answer) {
  answer.clear();
  const double start = z.io.clock().Timer();
  while (std::abs(z.io.clock().Timer() - start) <= 30) {
    const std::string k = z.io.keys().InKey();
    if (k == "\r") break;
    if (!k.empty()) {
      answer = UCase(k);
      break;
    }
    z.io.Idle();
  }
  z.ui.PageKey = answer;
}

void AskKey(Zorp& z, std::string& answer, std::string_view prompt) {
  const std::string text = prompt == "H" ? std::string("Hit any key to continue...") : std::string(prompt);
  ShowMessage(z, " " + text + " ? _");
  WaitKey(z, answer);
  ShowMessage(z, "");
}

}  // namespace zorp
