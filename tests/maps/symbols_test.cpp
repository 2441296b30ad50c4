/*
 * Checks the symbol picker and the symbol chart against a small symbol list supplied by the rig.
 * Keys are queued before the picker runs, and an empty symbol means that nothing was chosen.
 */
#include "maps/symbols.h"

#include <gtest/gtest.h>

#include "maps/map_fixture.h"
#include "maps/plot.h"

namespace zorp {
namespace {

using test::Lines;
using test::MapRig;

struct SymbolRig : MapRig {
  SymbolRig() {
    // The lone "x" is too short to name a symbol and must be dropped on loading.
    files->content["SYSTEM\\SYMBOLS.145"] =
        Lines({"/#Digipeater", "\\#Digi (overlay)", "/>Car", "\\>Car (alt)", "/dDX spot", "x"});
  }
  struct Choice {
    std::string symbol, name;
  };
  Choice Choose(const std::string& keys) {
    rig.Keys(keys);
    Choice c;
    ChooseSymbol(z, c.symbol, c.name);
    return c;
  }
};

TEST(ChooseSymbol, ByFirstLetterThenNumber) {
  SymbolRig r;
  // Numbers count through the whole list from "//None" as 0, not through the entries offered for
  // the letter. Car is therefore 3, and 1 is refused under 'c'.
  const SymbolRig::Choice c = r.Choose("c3\r");
  EXPECT_EQ(c.symbol, "/>");
  EXPECT_EQ(c.name, "Car");
  EXPECT_EQ(r.z.maps.SymbolNames.size(), 6u);  // "//None" and the five named entries
  EXPECT_EQ(r.z.maps.SymbolNames[0], "//None");
  EXPECT_EQ(r.Choose("c1\r").symbol, "");  // not one of the offered entries
  EXPECT_EQ(r.Choose("!").symbol, "");
}

TEST(ChooseSymbol, OverlayOnlyWhereTheAlternateSymbolTakesOne) {
  SymbolRig r;
  EXPECT_EQ(r.Choose("D2\rS").symbol, "S#");
  EXPECT_EQ(r.Choose("D2\r\\").symbol, "\\#");
  EXPECT_EQ(r.Choose("D2\r*").symbol, "\\#");
  EXPECT_EQ(r.Choose("D1\r").symbol, "/#");  // the primary digipeater asks for no overlay
  // An empty queue shows that each overlay key was consumed.
  EXPECT_EQ(r.rig.platform.KeysWaiting(), 0u);
}

TEST(SymbolChart, BothTablesWithTheirCodes) {
  SymbolRig r;
  SymbolChart(r.z);
  EXPECT_EQ(r.Row(1).substr(6, 1), "!");
  EXPECT_EQ(r.Row(22).substr(36, 43), "Table [/] for left one, Table [\\] for right");
  EXPECT_EQ(r.z.io.screen().Point(16, 9), 15);  // the primary "!" frame
}

}  // namespace
}  // namespace zorp
