// A logging station writes a traffic log and a track history every minute: they stay within
// LogSpace, the oldest dropped first, and nothing else in their folders is touched.
#include "storage/log_space.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "storage/logs.h"
#include "storage/storage_rig.h"
#include "storage/track_history.h"

namespace zorp {
namespace {

using test::StorageRig;

// Every file in LOGS and HSTS and what they take together.
long long LogBytes(StorageRig& r, std::set<std::string>* names = nullptr) {
  long long total = 0;
  for (const auto& [name, text] : r.files->content) {
    if (name.rfind("LOGS\\BL", 0) != 0 && name.rfind("HSTS\\TK", 0) != 0) continue;
    total += static_cast<long long>(text.size());
    if (names) names->insert(name);
  }
  return total;
}

// One minute of a busy station: a full traffic list and some moves, then the minute's saves.
void LogMinute(Zorp& z, int day, int hour, int minute) {
  char stamp[8];
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d", day, hour, minute);
  z.stn.LocalStamp = stamp;
  z.stn.TrafficCount = 40;
  for (int i = 1; i <= 40; ++i)
    z.stn.Traffic(i) = StorageRig::Line("N0TEST>ZORP:!4140.00N/07240.00W-traffic " + std::string(stamp));
  z.rep.TrackCount = 20;
  for (int i = 1; i <= 20; ++i)
    z.rep.TrackRows[static_cast<size_t>(i)] = StorageRig::Line("K1ABC 4215.00N/07110.00W " + std::string(stamp));
  SaveHistory(z, false);
  SaveLog(z, false);
}

TEST(LogSpace, AYearOfLoggingStaysWithinTheLimitOldestFirst) {
  StorageRig r;
  Zorp& z = r.rig.z;
  z.set.LogOn = -1;
  z.set.LogSpace = 0.25;  // MB; a save writes about 2.5 kB
  r.SetFile("LOGS\\NOTES.TXT", "the operator's own\r\n");
  r.SetFile("HSTS\\TRIP.HST", "kept by hand\r\n");
  long long most = 0;
  std::string last;
  // Twelve months of 28 days, a save every 3 hours (the limit scaled to match, some twelve days of
  // them): the names come round again each month.
  for (int month = 0; month < 12; ++month)
    for (int day = 1; day <= 28; ++day)
      for (int hour = 0; hour < 24; hour += 3) {
        LogMinute(z, day, hour, 0);
        most = std::max(most, LogBytes(r));
      }
  EXPECT_LE(most, 262144);
  std::set<std::string> left;
  const long long total = LogBytes(r, &left);
  // Full to within a minute's files, and what is left is the newest: the last days of the year.
  EXPECT_GT(total, 262144 - 6000);
  EXPECT_TRUE(left.count("LOGS\\BL282100.LOG"));
  EXPECT_TRUE(left.count("HSTS\\TK282100.HST"));
  EXPECT_FALSE(left.count("LOGS\\BL010000.LOG"));
  // No gaps: every save since the oldest file left is there, of both kinds.
  std::string oldest = "999999";
  for (const std::string& name : left) oldest = std::min(oldest, Mid(name, 8, 6));
  EXPECT_GE(oldest, "100000");
  std::set<std::string> newest;
  for (int day = 1; day <= 28; ++day)
    for (int hour = 0; hour < 24; hour += 3) {
      char stamp[8];
      std::snprintf(stamp, sizeof stamp, "%02d%02d00", day, hour);
      if (std::string(stamp) < oldest) continue;
      newest.insert("LOGS\\BL" + std::string(stamp) + ".LOG");
      newest.insert("HSTS\\TK" + std::string(stamp) + ".HST");
    }
  // (the oldest minute may have lost one of its two files)
  EXPECT_LE(newest.size() - left.size(), 1u);
  for (const std::string& name : left) EXPECT_TRUE(newest.count(name)) << name;
  EXPECT_EQ(r.File("LOGS\\NOTES.TXT"), "the operator's own\r\n");
  EXPECT_EQ(r.File("HSTS\\TRIP.HST"), "kept by hand\r\n");
}

TEST(LogSpace, NoLimitKeepsAllAndTheFileJustWrittenAlwaysStays) {
  {
    SCOPED_TRACE("LogSpace 0");
    StorageRig r;
    r.rig.z.set.LogOn = -1;
    r.rig.z.set.LogSpace = 0;
    for (int minute = 0; minute < 60; ++minute) LogMinute(r.rig.z, 1, 0, minute);
    std::set<std::string> left;
    LogBytes(r, &left);
    EXPECT_EQ(left.size(), 120u);
  }
  {
    SCOPED_TRACE("a limit below one file");
    StorageRig r;
    r.rig.z.set.LogOn = -1;
    r.rig.z.set.LogSpace = 1e-6;
    LogMinute(r.rig.z, 1, 0, 0);
    LogMinute(r.rig.z, 1, 0, 1);
    std::set<std::string> left;
    LogBytes(r, &left);
    EXPECT_EQ(left, (std::set<std::string>{"LOGS\\BL010001.LOG"}));
  }
}

}  // namespace
}  // namespace zorp
