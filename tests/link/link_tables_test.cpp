// The tables of link forms and of TNC kinds hold together: every name has one form, every help
// example is a name of its own form, every kind offered is chosen by its own name and by no other.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "base/text.h"
#include "link/link_forms.h"
#include "link/serial_ports.h"
#include "link/tnc_kinds.h"

namespace zorp {
namespace {

std::string Filled(std::string name) {
  for (size_t at; (at = name.find("host:port")) != std::string::npos;) name.replace(at, 9, "example.net:7000");
  return name;
}

TEST(LinkForms, EveryNameIsClaimedByOneFormAtMost) {
  std::set<std::string> names = {
      "",      "NONE",      "COM1:", "com4",    "COM5:", "/dev/ttyUSB0", "tcp:x",        "pty", "SIM", "sim:F",
      "kiss:", "kiss:sim:", "net:x", "printer", "1",     "kiss:COM2",    "kiss:kiss:pty"};
  for (const LinkForm& f : LinkForms())
    for (const HelpLine& h : f.help) names.insert(Filled(std::string(h.example)));
  for (const std::string& n : names) {
    int claims = 0;
    for (const LinkForm& f : LinkForms()) claims += f.fits(Trim(n)) != NameFit::No;
    EXPECT_LE(claims, 1) << n;
  }
}

TEST(LinkForms, EveryHelpExampleIsANameOfItsOwnForm) {
  for (const LinkForm& f : LinkForms())
    for (const HelpLine& h : f.help) {
      const std::string name = Filled(std::string(h.example.substr(0, h.example.find(' '))));
      EXPECT_EQ(KindOfPortName(name), f.kind) << name;
      // A prefix form's names begin as that form.
      if (!f.prefix.empty()) {
        EXPECT_EQ(LinkFormByPrefix(name), &f) << name;
      }
    }
  // Only wires carry a KISS TNC, and a KISS TNC is no wire for another.
  EXPECT_EQ(KindOfPortName("kiss:sim:"), PortKind::Unknown);
  EXPECT_EQ(KindOfPortName("kiss:kiss:pty"), PortKind::Unknown);
  EXPECT_EQ(KindOfPortName("kiss:com2"), PortKind::Kiss);
}

TEST(TncKinds, CodesAreDistinctAndEachOfferedKindIsChosenByItsOwnName) {
  std::set<double> codes;
  for (const TncKind& k : TncKinds()) {
    EXPECT_TRUE(codes.insert(k.code).second) << k.name;
    EXPECT_EQ(&TncKindOf(k.code), &k) << k.name;
    if (k.answer.empty()) continue;
    // As the operator types it, in capitals: the choice text itself must choose its kind.
    EXPECT_EQ(TncKindAnswered(UCase(k.choice)), &k) << k.choice;
  }
  // An answer no kind takes leaves the kind as it was.
  EXPECT_EQ(TncKindAnswered(""), nullptr);
  EXPECT_EQ(TncKindAnswered("OTHER"), nullptr);
  EXPECT_EQ(TncKindAnswered("X"), nullptr);
}

TEST(TncKinds, CodesTheTableDoesNotKnow) {
  const struct {
    double code;
    const char* suffix;
    const char* label;
    bool slow;
  } cases[] = {{2, "TAPR", "| TNC ", false}, {-2, "TAPR", "| TNC ", false}, {7, "TAPR", "| TNC ", false},
               {10, "TAPR", "| PAC ", true}, {8.5, "TAPR", "| PAC ", true}, {std::nan(""), "TAPR", "| TNC ", false}};
  for (const auto& c : cases) {
    const TncKind& k = TncKindOf(c.code);
    EXPECT_EQ(k.initSuffix, c.suffix) << c.code;
    EXPECT_EQ(k.statusLabel, c.label) << c.code;
    EXPECT_EQ(k.slowCommands, c.slow) << c.code;
    EXPECT_FALSE(k.aeaCommands || k.beaconInMinutes) << c.code;
  }
}

}  // namespace
}  // namespace zorp
