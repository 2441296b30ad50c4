// Every save the program makes, with each system call it makes failing in turn.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/error_trap.h"
#include "base/station_table.h"
#include "platform/detail/temporary_names.h"
#include "platform/file_calls.h"
#include "platform/linux_files.h"
#include "platform/text_files.h"
#include "sensors/nmea_log.h"
#include "storage/backup.h"
#include "storage/configuration.h"
#include "storage/logs.h"
#include "test_rig.h"

namespace zorp {
namespace {

namespace fs = std::filesystem;

// The calls through the failing table, by name and what they work on, and which of them fail: the
// one numbered failAt (from 0), and every later one too on a dying disk.
struct Faults {
  std::vector<std::string> calls;
  std::map<int, std::string> opened;  // descriptor -> " dir", " input" or " copy"
  int failAt = -1;
  bool dying = false;
  int error = ENOSPC;
} faults;

bool Fails(std::string name) {
  const int n = static_cast<int>(faults.calls.size());
  faults.calls.push_back(std::move(name));
  return faults.failAt >= 0 && (n == faults.failAt || (faults.dying && n > faults.failAt));
}

std::string On(int fd) {
  auto it = faults.opened.find(fd);
  return it == faults.opened.end() ? "" : it->second;
}

int Opened(int fd, const char* kind) {
  if (fd >= 0) faults.opened[fd] = kind;
  return fd;
}

template <typename R>
R Failed() {
  errno = faults.error;
  return static_cast<R>(-1);
}

const FileCalls& System() { return SystemFileCalls(); }

const char* KindOf(int flags) {
  if (flags & O_DIRECTORY) return " dir";
  return (flags & O_ACCMODE) == O_RDONLY ? " input" : "";
}

const FileCalls kFailing = {
    .open =
        [](const char* p, int f, mode_t m) {
          return Fails(std::string("open") + KindOf(f)) ? Failed<int>() : Opened(System().open(p, f, m), KindOf(f));
        },
    .mkostemp = [](char* p,
                   int f) { return Fails("mkostemp") ? Failed<int>() : Opened(System().mkostemp(p, f), " copy"); },
    .read = [](int fd, void* b, size_t n) { return Fails("read") ? Failed<ssize_t>() : System().read(fd, b, n); },
    .write = [](int fd, const void* b,
                size_t n) { return Fails("write") ? Failed<ssize_t>() : System().write(fd, b, n); },
    .fsync = [](int fd) { return Fails("fsync" + On(fd)) ? Failed<int>() : System().fsync(fd); },
    // The system releases the descriptor even when its close reports a failure.
    .close =
        [](int fd) {
          const bool fails = Fails("close" + On(fd));
          faults.opened.erase(fd);
          const int rc = System().close(fd);
          return fails ? Failed<int>() : rc;
        },
    .rename = [](const char* a, const char* b) { return Fails("rename") ? Failed<int>() : System().rename(a, b); },
    .unlink = [](const char* p) { return Fails("unlink") ? Failed<int>() : System().unlink(p); },
    .flock = [](int fd, int op) { return Fails("flock") ? Failed<int>() : System().flock(fd, op); },
    .stat = [](const char* p, struct stat* s) { return Fails("stat") ? Failed<int>() : System().stat(p, s); },
    .fchmod = [](int fd, mode_t m) { return Fails("fchmod") ? Failed<int>() : System().fchmod(fd, m); },
};

// The failures a save rightly lives through: the lock against another start's clean-up, the
// permissions of the copy, and the closes and the directory's sync that come after the copy is
// complete on the disk (a close of a copy comes only after its sync and rename, but on a failure).
bool Tolerated(const std::string& call) {
  for (const char* name : {"flock", "fchmod", "open dir", "fsync dir", "close dir", "close input", "close copy"})
    if (call == name) return true;
  return false;
}

const std::string kMissing = "(missing)";

std::string Get(const fs::path& path) {
  if (!fs::exists(path)) return kMissing;
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Put(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> Temporaries(const fs::path& home) {
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(home))
    if (detail::IsTemporaryName(e.path().filename().string())) found.push_back(e.path().string());
  return found;
}

struct SweepRig : test::Rig {
  SweepRig(const fs::path& home, const fs::path& shipped)
      : test::Rig(test::TestStart(),
                  std::make_unique<LinuxFiles>(home.string(), std::vector<std::string>{shipped.string()}, kFailing)) {
    z.stn.Line(0) = Line80("N0CALL    @221430z4230.00N/07130.00W-own station");
    z.stn.LocalStamp = "221430";
  }
};

struct Save {
  const char* name;
  std::vector<std::pair<std::string, std::string>> before;  // under the root: home/..., shipped/...
  std::string target;                                       // the file saved, under the root
  std::function<void(SweepRig&)> run;
  bool appends = false;
};

// A picture of some hundred stations: past the writer's buffer, so it is written in more than one go.
void ManyStations(SweepRig& r) {
  r.z.stn.Allocate(500);
  for (int i = 1; i <= 400; ++i) {
    r.z.stn.Line(i) =
        test::StationLine("K1ABC-" + std::to_string(i % 16), '!', "4230.00N/07130.00W", '>', std::string(40, 'c'));
    r.z.stn.Path(i) = "K1ABC>ZRP830,WIDE1-1,WIDE2-1:!" + std::string(60, 'p');
  }
  r.z.stn.StnCount = 400;
}

const Save kSaves[] = {
    {"the configuration",
     {{"home/CFIG821.ZRP", "the old configuration\r\n"}},
     "home/CFIG821.ZRP",
     [](SweepRig& r) { WriteConfiguration(r.z); }},
    {"the configuration with a login, the owner's only",
     {{"home/CFIG821.ZRP", "the old configuration\r\n"}},
     "home/CFIG821.ZRP",
     [](SweepRig& r) {
       r.z.set.NetLogin = "N0CALL 12345";
       WriteConfiguration(r.z);
     }},
    {"the backup",
     {{"home/BAKS/BACKUP.BK", "the old backup\r\n"}},
     "home/BAKS/BACKUP.BK",
     [](SweepRig& r) {
       ManyStations(r);
       r.z.ui.FileName = "BAKS\\BACKUP.BK";
       SaveBackup(r.z, false);
     }},
    {"the traffic log",
     {{"home/LOGS/BL221430.LOG", "the old log\r\n"}},
     "home/LOGS/BL221430.LOG",
     [](SweepRig& r) {
       r.z.stn.Traffic(1) = "K1ABC>ZRP830:>heard";
       r.z.stn.TrafficCount = 1;
       SaveLog(r.z, true);
     }},
    {"the NMEA log, appended to",
     {{"home/LOGS/NMEA1430.22", "N0CALL   $GPGGA,old\r\n"}},
     "home/LOGS/NMEA1430.22",
     [](SweepRig& r) {
       r.z.gps.NmeaLogOn = true;
       r.z.gps.NmeaLogName = "logs\\NMEA1430.22";
       WriteNmeaLog(r.z, "N0CALL", "$GPRMC,193005,A\r\n");
     },
     true},
    {"a log appended to that only the shipped tree holds",
     {{"shipped/LOGS/NMEA1430.22", "shipped\r\n"}},
     "home/LOGS/NMEA1430.22",
     [](SweepRig& r) {
       r.z.gps.NmeaLogOn = true;
       r.z.gps.NmeaLogName = "logs\\NMEA1430.22";
       WriteNmeaLog(r.z, "N0CALL", "$GPRMC,193005,A\r\n");
     },
     true},
};

class SaveFaultSweep : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "zorp-sweep-XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
  }
  void TearDown() override {
    faults = Faults{};
    fs::remove_all(root_);
  }

  struct Outcome {
    bool reported = false;
    std::string reason;
    std::string saved;                   // the target's content afterwards
    std::vector<std::string> leftovers;  // temporary copies left in the home
  };

  // The save on a fresh home holding the files of before, with the failures armed.
  Outcome Run(const Save& save, int failAt, bool dying) {
    fs::remove_all(root_ / "home");
    fs::remove_all(root_ / "shipped");
    for (const char* dir : {"BAKS", "HSTS", "LOGS"})
      fs::create_directories(root_ / "home" / dir);  // as a start makes them
    fs::create_directories(root_ / "shipped");
    for (const auto& [name, bytes] : save.before) Put(root_ / name, bytes);
    SweepRig r(root_ / "home", root_ / "shipped");
    r.platform.PushKey("\r");  // leaves the diagnostic screen at once
    faults = Faults{};
    faults.failAt = failAt;
    faults.dying = dying;
    Outcome o;
    try {
      save.run(r);
    } catch (const TrapError& e) {
      o.reported = true;
      o.reason = e.reason;
    } catch (const ResumeMainLoop&) {
      o.reported = true;  // the diagnostic screen showed it
      o.reason = r.z.trap.Reason;
    }
    if (r.z.trap.FileMissing != 0) {
      o.reported = true;
      o.reason = r.z.trap.Reason;
    }
    faults.failAt = -1;
    o.saved = Get(root_ / save.target);
    o.leftovers = Temporaries(root_ / "home");
    return o;
  }

  fs::path root_;
};

// Each call of each save fails in turn (and, on a dying disk, every call after it too): the failure
// is reported with the system's reason and the file kept as it was, or, for a failure the save
// rightly lives through, the save completes. Never a half-written file, a success that saved nothing,
// or a temporary copy left behind (but where the disk refused to remove it, and the next start's
// clean-up takes it).
TEST_F(SaveFaultSweep, EveryCallOfEverySaveFailsInTurn) {
  for (const Save& save : kSaves) {
    SCOPED_TRACE(save.name);
    const std::string old = [&] {
      for (const auto& [name, bytes] : save.before)
        if (name == save.target) return bytes;
      return kMissing;
    }();
    const Outcome clean = Run(save, -1, false);
    const std::vector<std::string> calls = faults.calls;
    ASSERT_FALSE(clean.reported) << clean.reason;
    ASSERT_NE(clean.saved, old);
    ASSERT_TRUE(clean.leftovers.empty());
    ASSERT_GE(calls.size(), 3u);
    if (save.appends) {
      EXPECT_EQ(clean.saved.rfind(old == kMissing ? "shipped\r\n" : old, 0), 0u);
    }
    // What a failed save may leave: the old file; for a log one line more (its close failed), and for
    // one started from the shipped copy that whole copy (the line after it failed).
    std::vector<std::string> kept = {old};
    if (save.appends) kept.push_back(clean.saved);
    if (save.appends && old == kMissing) kept.push_back("shipped\r\n");
    for (bool dying : {false, true}) {
      for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(std::string(dying ? "from call " : "call ") + std::to_string(i) + ", " + calls[i]);
        const Outcome o = Run(save, static_cast<int>(i), dying);
        bool tolerated = Tolerated(calls[i]);
        for (size_t j = i + 1; dying && j < calls.size(); ++j) tolerated &= Tolerated(calls[j]);
        if (tolerated) {
          EXPECT_FALSE(o.reported) << o.reason;
          EXPECT_EQ(o.saved, clean.saved);
        } else {
          EXPECT_TRUE(o.reported);
          EXPECT_NE(o.reason.find("No space left on device"), std::string::npos) << o.reason;
          EXPECT_NE(std::find(kept.begin(), kept.end(), o.saved), kept.end()) << o.saved.substr(0, 80);
        }
        if (dying) {
          // A disk that refused the removal too may leave a copy, for the next start's clean-up.
          RemoveStaleTemporaries((root_ / "home").string());
          EXPECT_EQ(Temporaries(root_ / "home"), std::vector<std::string>{});
        } else {
          EXPECT_EQ(o.leftovers, std::vector<std::string>{});
        }
        EXPECT_EQ(Get(root_ / "shipped" / "LOGS" / "NMEA1430.22"),
                  save.appends && old == kMissing ? "shipped\r\n" : kMissing);
      }
    }
  }
}

}  // namespace
}  // namespace zorp
