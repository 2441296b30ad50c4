// What every fuzz target shares: a fresh program state on the tests' virtual platform for each input,
// files in memory, a budget of waits so that a prompt or a pager with no keys ends, and the pieces to
// cut one input into a choice byte, lines or files.
//
// A target is a file NAME_fuzz.cpp beside the code it exercises; it defines LLVMFuzzerTestOneInput
// and nothing else the library has. fuzz/CMakeLists.txt finds every one of them: with clang it builds
// a libFuzzer binary, with the normal compiler a replay binary that `make test` runs over
// fuzz/corpus/NAME/.
//
// Input surfaces and their targets:
//   received lines        src/decode/rcvpkt_fuzz.cpp        device-port bytes  src/sensors/device_port_fuzz.cpp
//   configuration file    src/storage/configuration_fuzz.cpp backup file       src/storage/backup_fuzz.cpp
//   map lists, map files  src/maps/map_files_fuzz.cpp       overlay, mile-marker, call-area files
//                                                                               src/maps/overlays_fuzz.cpp
//   help files            src/storage/help_viewer_fuzz.cpp  METAR text         src/sensors/wx_metar_fuzz.cpp
//   scenario scripts      src/app/scenario_fuzz.cpp
//   KISS frames           src/platform/kiss_fuzz.cpp, to come with the KISS reader: it feeds raw port
//                         bytes through Deliver(1, ...) as the device target does through Deliver(2, ...)
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/error_trap.h"
#include "core/memory_files.h"
#include "core/zorp.h"
#include "platform/text_files.h"
#include "test_rig.h"

namespace zorp::fuzz {

// One input, taken from the front: choice bytes first, then the rest as text.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  // The next byte (0 when the input is used up).
  uint8_t Byte() {
    if (rest_.empty()) return 0;
    const uint8_t b = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
  }
  // Everything up to the next separator (or the end), which is dropped.
  std::string_view Until(char separator) {
    const size_t at = rest_.find(separator);
    const std::string_view part = rest_.substr(0, at);
    rest_.remove_prefix(at == std::string_view::npos ? rest_.size() : at + 1);
    return part;
  }
  std::string_view Rest() const { return rest_; }
  bool Empty() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// A property of the input that must hold (a file read back as it was written): a finding otherwise.
inline void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// The text split at every CR, LF or CR LF, as the files and ports deliver lines.
inline std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> out;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      out.push_back(line);
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

// Files in memory, read back through the program's own file reader (line ends, items, quotes, a
// DOS end-of-file mark), so that a target sees a file exactly as it would see it on disk.
class FileSet : public test::MemoryFiles {
 public:
  std::unique_ptr<TextFile> Open(std::string_view name, TextFile::Mode mode) override {
    if (mode != TextFile::Mode::Input) return MemoryFiles::Open(name, mode);
    MemoryFiles::Open(name, mode);  // a missing file fails as it would on disk
    return InputFromText(content[Key(name)]);
  }
};

// The program on the virtual platform with its files in memory. Every wait advances the virtual
// clock; after the budget of waits the run ends as the window closing would end it (ProgramEnd), so
// a prompt that gets no answer, a pager or a diagnostic screen cannot hold a target.
class Rig {
 public:
  explicit Rig(int idleBudget = 20000)
      : files_(new FileSet), rig_(test::TestStart(), std::unique_ptr<zorp::Files>(files_)), z(rig_.z) {
    z.trap.Installed = true;
    z.stn.Line(0) = PadTo("N0CALL    @221930z4230.00N/07130.00W-Own station", 80);
    z.stn.BeaconList[0] = PadTo("N0CALL    Own beacon", 80);
    rig_.platform.onIdle = [this, idleBudget] {
      if (++idles_ > idleBudget) throw ProgramEnd{};
    };
  }
  VirtualPlatform& platform() { return rig_.platform; }
  void Keys(std::string_view text) { rig_.Keys(std::string(text)); }

  void Put(const std::string& name, std::string_view content) {
    files_->content[test::MemoryFiles::Key(name)] = std::string(content);
  }
  bool Has(const std::string& name) const { return files_->content.count(test::MemoryFiles::Key(name)) != 0; }
  std::string Get(const std::string& name) const {
    auto it = files_->content.find(test::MemoryFiles::Key(name));
    return it == files_->content.end() ? std::string() : it->second;
  }

  // Opens the TNC port (channel 1) or the device port (channel 2) of the program on its scripted
  // channel, and delivers bytes to it.
  void OpenPort(int channel) {
    rig_.platform.channelOf = [](std::string_view name) { return name == "COM2:" ? 2 : 1; };
    auto& port = channel == 2 ? z.tnc.Port2 : z.tnc.Port1;
    port = rig_.platform.OpenPort(channel == 2 ? "COM2:" : "COM1:", channel == 2 ? 4800 : 9600);
  }
  void Deliver(int channel, std::string_view bytes) { rig_.platform.channel(channel).input += bytes; }

  // Runs a step the way the main loop would: the diagnostic screen's way back to a fresh turn and the
  // end of the run are normal outcomes; anything else escapes to the fuzzer as a finding.
  template <class Step>
  bool Run(Step step) {
    if (ended_) return false;
    try {
      step();
      return true;
    } catch (const ResumeMainLoop&) {
      return true;
    } catch (const ProgramEnd&) {
      ended_ = true;
      return false;
    }
  }
  bool Ended() const { return ended_; }

 private:
  FileSet* files_;
  test::Rig rig_;
  int idles_ = 0;
  bool ended_ = false;

 public:
  Zorp& z;
};

}  // namespace zorp::fuzz
