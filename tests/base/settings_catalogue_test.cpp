// The settings catalogue's places for the settings the configuration file keeps after its 61 classic
// lines.
#include "base/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace zorp {
namespace {

// The settings after the 61 classic lines keep their places in the file: 1, 2, ... with none twice.
TEST(SettingCatalogue, LaterSettingsHaveDistinctPlacesWithoutGaps) {
  std::vector<int> places;
  for (const SettingDef& d : SettingCatalogue())
    if (d.laterLine > 0) places.push_back(d.laterLine);
  std::sort(places.begin(), places.end());
  for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i], static_cast<int>(i) + 1);
  EXPECT_FALSE(places.empty());
}

}  // namespace
}  // namespace zorp
