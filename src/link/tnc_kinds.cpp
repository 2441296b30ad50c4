// The rows of the table of TNC kinds, and the look-ups by stored code and by the new user's answer.
#include "link/tnc_kinds.h"

#include <algorithm>
#include <limits>
#include <string>

namespace zorp {

namespace {

const std::vector<TncKind>& Kinds() {
  // name, code, INIT suffix, status label, choice, answer, notice, link form, AEA, minutes, slow
  static const std::vector<TncKind> kinds = {
      {"AEA", -1, "AEA", "| AEA ", "AEA", "A", "", PortKind::None, true, false, false},
      {"Dual-Pico", 9, "PICO", "| PAC ", "Dual-Pico", "D", "U Must use alt-S-GPS-MODES-ESP now to set up ^E SWITCH",
       PortKind::None, false, false, true},
      {"Kantronics", 3, "KAN", "| KAN ", "KANTRONICS", "K", "", PortKind::None, false, true, false},
      // The emulated TNCs: their INIT files hold nothing to send.
      {"KISS", 5, "KISS", "|KISS ", "KIss", "KI", "", PortKind::Kiss, false, false, false},
      {"PacComm", 8, "PACC", "| PAC ", "PacComm", "P", "", PortKind::None, false, false, true},
      {"TH-D7", 4, "THD7", "|THD7 ", "TH-D7", "T", "", PortKind::None, false, false, false},
      {"Net feed", 6, "NET", "| NET ", "Net feed", "N", "", PortKind::Net, false, false, false},
      // TNC-2 compatibles. Chosen by any answer the others do not take, which leaves the kind as it was.
      {"OTHER", 0, "TAPR", "| TNC ", "OTHER", "", "", PortKind::None, false, false, false},
  };
  return kinds;
}

}  // namespace

const std::vector<TncKind>& TncKinds() { return Kinds(); }

const TncKind& TncKindOf(double code) {
  for (const TncKind& k : Kinds())
    if (k.code == code) return k;
  // The slow family's codes begin at its lowest; any code from there on is one of its later members.
  // That row has no code of its own.
  static const TncKind laterSlow = {"later slow", std::numeric_limits<double>::quiet_NaN(),
                                    "TAPR",       "| PAC ",
                                    "",           "",
                                    "",           PortKind::None,
                                    false,        false,
                                    true};
  double lowestSlow = std::numeric_limits<double>::infinity();
  for (const TncKind& k : Kinds())
    if (k.slowCommands) lowestSlow = std::min(lowestSlow, k.code);
  return code >= lowestSlow ? laterSlow : Kinds().back();
}

const TncKind* TncKindAnswered(std::string_view answer) {
  const TncKind* chosen = nullptr;
  for (const TncKind& k : Kinds())
    if (!k.answer.empty() && answer.starts_with(k.answer) && (!chosen || k.answer.size() > chosen->answer.size()))
      chosen = &k;
  return chosen;
}

std::string TncKindChoicesText() {
  std::vector<std::string_view> choices;
  for (const TncKind& k : Kinds())
    if (!k.choice.empty()) choices.push_back(k.choice);
  return " TNCs: " + ListWithOr(choices);
}

}  // namespace zorp
