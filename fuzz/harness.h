// What every fuzz target shares: a fresh program state on the tests' virtual platform for each input,
// files in memory, a budget of waits so that a prompt or a pager with no keys ends, and the tools to
// cut one input into choice bytes, lines, files or the pieces in which a port delivers its bytes.
//
// A target is a file NAME_fuzz.cpp beside the code it exercises; it defines LLVMFuzzerTestOneInput
// and nothing else the library has. fuzz/CMakeLists.txt finds every one of them: with clang it builds
// a libFuzzer binary, with the normal compiler a replay binary that `make test` runs over
// fuzz/corpus/NAME/.
//
// Input surfaces and their targets:
//   received lines        src/decode/rcvpkt_fuzz.cpp        (decoded directly, then through the TNC
//                         port's line assembly and the store into a table already holding stations)
//   KISS frames           src/link/kiss_frame_fuzz.cpp  (deframer, emulated TNC, and through the
//                         program's TNC port to the decoder)
//   network feed          src/link/net_feed_fuzz.cpp    (the feed alone, then behind the TNC port)
//   descriptor ports      src/link/detail/fd_port_fuzz.cpp (pipe, socket pair)
//   TCP links             src/link/serial_tcp_fuzz.cpp  (a listener on 127.0.0.1)
//   pseudo-terminals      src/link/serial_pty_fuzz.cpp  (a peer on the slave)
//   simulated TNC traffic src/link/sim_tnc_fuzz.cpp     (traffic file and the commands typed at it)
//   device-port bytes     src/sensors/device_port_fuzz.cpp  (in pieces the input chooses, some piled up)
//   keys and pastes       src/shell/keys_fuzz.cpp           (into the whole program, headless)
//   window events, pastes src/sdl/sdl_window_fuzz.cpp       (SDL's dummy video driver)
//   window.state          src/sdl/window_state_fuzz.cpp
//   configuration file    src/storage/configuration_fuzz.cpp backup file       src/storage/backup_fuzz.cpp
//   track histories       src/storage/replay_fuzz.cpp       (history files, a backup's station lines)
//   TNC command files     src/transmit/tnc_setup_fuzz.cpp   (SYSTEM\Init*.TNC, SYSTEM\RESTORE.TNC)
//   symbols, CAP grid, overlay characters
//                         src/maps/system_tables_fuzz.cpp   (Symbols.145, CAPGRID.dat, CHARS.SYS)
//   map lists, map files  src/maps/map_files_fuzz.cpp       overlay, mile-marker, call-area files
//                                                                               src/maps/overlays_fuzz.cpp
//   help files            src/storage/help_viewer_fuzz.cpp  METAR text         src/sensors/wx_metar_fuzz.cpp
//   scenario scripts      src/app/scenario_fuzz.cpp
//   web page input        src/serve/page_input_fuzz.cpp     (key names, the --serve address, the
//                         secrets file: what the program reads of a request beside the HTTP library)
//   command line          src/app/command_line_fuzz.cpp
// The readers that only work on a real descriptor get one inside the target (fuzz/fd_link.h), every
// wait bounded and every descriptor closed by the end of the input, or held for the whole run as the
// program holds it (the listener, the pty, the window).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error_trap.h"
#include "base/memory_files.h"
#include "base/state/zorp.h"
#include "platform/text_files.h"
#include "shell/main_loop.h"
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

// The sizes of the pieces in which bytes arrive, from a few bytes of the input: a count (1 to 8) and
// that many sizes (1 to 256), used in turn. The fuzzer chooses the split and a replay repeats it;
// a reader that keeps state across reads meets its lines cut anywhere.
class Pieces {
 public:
  explicit Pieces(Input& in) {
    const int count = 1 + in.Byte() % 8;
    for (int i = 0; i < count; ++i) sizes_.push_back(static_cast<size_t>(in.Byte()) + 1);
  }
  std::vector<std::string_view> Split(std::string_view bytes) {
    std::vector<std::string_view> out;
    while (!bytes.empty()) {
      const std::string_view piece = bytes.substr(0, sizes_[next_++ % sizes_.size()]);
      bytes.remove_prefix(piece.size());
      out.push_back(piece);
    }
    return out;
  }

 private:
  std::vector<size_t> sizes_;
  size_t next_ = 0;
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

// A link's far side in memory: what the target appends to in is what the link reads; what the link
// writes is kept in out.
class MemoryWire : public SerialPort {
 public:
  MemoryWire(std::string& in, std::string* out = nullptr) : in_(in), out_(out) {}
  std::string Name() const override { return "fuzz"; }
  int Waiting() override { return static_cast<int>(in_.size()); }
  std::string Read(int max) override {
    std::string got = in_.substr(0, static_cast<size_t>(std::max(max, 0)));
    in_.erase(0, got.size());
    return got;
  }
  void Write(std::string_view bytes) override {
    if (out_ && out_->size() < 65536) out_->append(bytes);
  }

 private:
  std::string& in_;
  std::string* out_;
};

// What the TNC line buffer may hold at most, whatever the port brings.
constexpr size_t kLineBufferLimit = 32768;

// A port whose every read must fit in the bound: a reader that takes all that waits at once, however
// much that is, is a finding even when it trims its buffer afterwards.
class BoundedReads : public SerialPort {
 public:
  explicit BoundedReads(std::unique_ptr<SerialPort> port) : port_(std::move(port)) {}
  std::string Name() const override { return port_->Name(); }
  int Waiting() override { return port_->Waiting(); }
  std::string Read(int max) override {
    std::string got = port_->Read(max);
    Check(got.size() <= kLineBufferLimit, "a reader takes no more at once than it has room for");
    return got;
  }
  void Write(std::string_view bytes) override { port_->Write(bytes); }
  void SetDtr(bool on) override { port_->SetDtr(on); }
  void SetRts(bool on) override { port_->SetRts(on); }
  bool Dsr() override { return port_->Dsr(); }
  bool Alive() const override { return port_->Alive(); }
  bool Connected() override { return port_->Connected(); }
  std::string Failure() const override { return port_->Failure(); }

 private:
  std::unique_ptr<SerialPort> port_;
};

// The main loop's receive step for as long as the TNC port has bytes or a whole line waiting (at most
// steps times): the line assembly, the decoder and the store of what it decoded.
inline void ReceiveWaiting(Rig& r, int steps = 64) {
  Zorp& z = r.z;
  for (int i = 0; i < steps && !r.Ended() && z.tnc.Port1; ++i) {
    if (z.tnc.Port1->Waiting() == 0 && z.tnc.TNCbuffer.find('\r') == std::string::npos) return;
    r.Run([&] { ReceiveStep(z); });
    Check(z.tnc.TNCbuffer.size() <= kLineBufferLimit, "the TNC line buffer stays bounded");
  }
}

}  // namespace zorp::fuzz
