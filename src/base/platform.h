// The platform interfaces: everything the logic needs from the machine, behind small abstract classes
// so that the same logic runs on Linux with a window, headless on a virtual clock, and in tests.
// Failures of platform operations throw TrapError (base/error_trap.h) with the trap's error numbers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/framebuffer.h"

namespace zorp {

// Local calendar time as the clock sees it.
struct LocalTime {
  int year = 2000, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0;
  double second = 0;  // with fractions
  int weekday = 0;    // 0 = Sunday
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since local midnight with fractions, in single precision; wraps to 0 at midnight.
  virtual double Timer() = 0;
  virtual LocalTime Now() = 0;
  // Moves the clock's time of day (GPS time lock). Kept as an offset: the system clock is untouched.
  virtual void SetTimeOfDay(double secondsSinceMidnight) = 0;
  // Seconds since the program started, never wrapping (dump time stamps, benchmarks).
  virtual double Elapsed() = 0;
  // Hours the local time Now() reports is ahead of UTC (-5 for EST, 5.5 for India): the system's zone
  // with its summer time. A clock that knows no zone reports 0.
  virtual double UtcOffsetHours() { return 0; }
  // Uniform in [0, 1).
  double Rnd();
  void Seed(uint64_t seed);

  // "MM-DD-YYYY" and "HH:MM:SS", the classic date and time texts.
  std::string DateText();
  std::string TimeText();

 private:
  uint64_t rngState_ = 0x853c49e6748fea9bULL;
};

// A byte-stream serial device: a tty, a TCP socket, a pseudo-terminal, the simulated TNC, or the
// scenario player's scripted port. Opening happens through Platform::OpenPort.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  virtual std::string Name() const = 0;
  // Bytes that can be read now without waiting.
  virtual int Waiting() = 0;
  // Reads up to max bytes that are waiting (never blocks).
  virtual std::string Read(int max) = 0;
  virtual void Write(std::string_view bytes) = 0;
  virtual void SetDtr(bool on) { (void)on; }
  virtual void SetRts(bool on) { (void)on; }
  virtual bool Dsr() { return false; }
  // A descriptor the idle wait can poll for input, or -1.
  virtual int PollFd() const { return -1; }
  // False once the device has gone away (unplugged adapter, closed peer).
  virtual bool Alive() const { return true; }
  // False while a living device cannot carry bytes yet but may by itself soon: a TCP connection
  // still being made, a pseudo-terminal nobody is attached to. Writes meanwhile are dropped.
  virtual bool Connected() { return true; }
  // The system's reason the device went away or could not be reached, once !Alive().
  virtual std::string Failure() const { return {}; }
  // For a device without a descriptor that makes input of its own (the simulated TNC): seconds
  // until it next will; infinity when nothing is planned.
  virtual double InputDueIn() { return std::numeric_limits<double>::infinity(); }
};

// One key as a line prompt reads it: pasted characters are marked, so that the prompt drops those it
// would refuse instead of taking, say, a pasted ESC as the key that empties the line.
struct LineKey {
  std::string key;  // "" when nothing waits
  bool pasted = false;
};

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // One key: "" when none waits; one character; or "\0" + scan code for extended keys. Text the
  // operator pasted is not keys here: it is dropped.
  virtual std::string InKey() = 0;
  // For a line prompt: the next key, or the next character of a paste in its place among the keys.
  virtual LineKey InLineKey() { return {InKey(), false}; }
};

struct PointerState {
  int x = 0, y = 0;  // raster pixels
  bool left = false, right = false;
};

class Pointer {
 public:
  virtual ~Pointer() = default;
  virtual bool Present() = 0;
  virtual PointerState State() = 0;
  virtual void Place(int x, int y) = 0;
};

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Queues a tone of hz for ticks clock ticks (1/18.2 s); returns at once. hz 0 or below is a rest.
  virtual void Tone(double hz, double ticks) = 0;
  // Drops everything queued.
  virtual void Silence() = 0;
  // Seconds of sound still queued.
  virtual double Queued() = 0;
};

// One open text file. Readers hold the whole file; writers replace the target only on Close, through
// a temporary name and a rename, so a crash never destroys the previous copy.
class TextFile {
 public:
  // PrivateOutput is Output for a file that holds a secret: readable by its owner only.
  enum class Mode { Input, Output, Append, PrivateOutput };
  virtual ~TextFile() = default;
  virtual bool Eof() = 0;
  // The next line without its line end; throws TrapError{62} at end of file.
  virtual std::string LineInput() = 0;
  // The next comma-separated item: a quoted text or a number text (INPUT # rules); throws 62 at end.
  virtual std::string InputItem() = 0;
  // Raw bytes of the rest of the file (binary readers).
  virtual std::string ReadAll() = 0;
  virtual void Print(std::string_view text) = 0;      // no line end added
  virtual void PrintLine(std::string_view text) = 0;  // CR LF added
  virtual void Close() = 0;
};

class Files {
 public:
  virtual ~Files() = default;
  // The real path a system file name resolves to: the home copy when it exists (or when writing), else
  // the shipped copy. Names use "\" or "/", components match case-insensitively, a leading "\" or "X:"
  // means the home root, a name starting with "/" is a real absolute path.
  virtual std::string Resolve(std::string_view name, bool forWrite) = 0;
  virtual bool Exists(std::string_view name) = 0;
  // Throws TrapError{53} (file not found) or {76} (path not found) when reading a missing file.
  virtual std::unique_ptr<TextFile> Open(std::string_view name, TextFile::Mode mode) = 0;
  // Names (as the system writes them, without directory) of files matching a pattern like "MAPS\*.MAP".
  virtual std::vector<std::string> List(std::string_view pattern) = 0;
  // A file the program wrote: its name as List gives it, its size, and when it was last written
  // (seconds; only the order matters).
  struct Written {
    std::string name;
    long long bytes = 0;
    long long when = 0;
  };
  // The files in the home (not the shipped tree) that match a pattern, with their sizes and times:
  // what a folder the program writes into holds.
  virtual std::vector<Written> ListWritten(std::string_view pattern) = 0;
  virtual void Kill(std::string_view name) = 0;
  virtual void Rename(std::string_view from, std::string_view to) = 0;
  virtual void MakeDir(std::string_view name) = 0;
  // The printer: a file or a print command chosen by setting; text is appended as given.
  virtual void Printer(std::string_view text) = 0;
  // Chooses the printer: a file by the system's name, or "|command" (the PrinterTarget setting).
  virtual void SetPrinterTarget(std::string target) { (void)target; }
  // Starts the user's shell and returns when it ends.
  virtual void Shell() = 0;
  virtual long FreeMemory() = 0;
  virtual std::string HomeDir() const = 0;
};

// Everything the logic may touch. Exactly one Platform exists per running Zorp.
class Platform {
 public:
  virtual ~Platform() = default;
  Clock& clock() { return *clock_; }
  Framebuffer& screen() { return screen_; }
  Keyboard& keys() { return *keys_; }
  Pointer& pointer() { return *pointer_; }
  Speaker& speaker() { return *speaker_; }
  Files& files() { return *files_; }

  // Opens a serial device by the system's name ("COM1:", "/dev/ttyUSB0", "tcp:host:port", "pty",
  // "sim:", "NONE" is never opened) at a speed. Throws TrapError{57} or {24..27} when it fails.
  virtual std::unique_ptr<SerialPort> OpenPort(std::string_view name, int baud) = 0;
  // The serial devices present now, by the names they open with (the set-up offers them).
  virtual std::vector<std::string> SerialDevices() { return {}; }
  // Gives back the rest of the time slice: really waits a little (ports, window events) on a real
  // platform; advances the virtual clock and plays due scenario events on the virtual one.
  virtual void Idle() = 0;
  // Tells the next Idle when the caller has something due, in seconds from now (0: work is waiting).
  // A real platform may then sleep until that moment instead of a tick; the earliest call before an
  // Idle counts, and each Idle forgets it.
  void DueIn(double seconds) { dueIn_ = std::min(dueIn_, seconds); }
  // Whether Idle makes use of DueIn (the virtual platform always advances one slice): callers skip
  // working out what is due where it would not be used.
  virtual bool WaitsUntilDue() const { return false; }
  // Seconds a main-loop turn may go on taking the TNC port's waiting lines before the rest of the
  // turn (keys, timed steps, the picture) comes; 0 is one line a turn, the pace the headless
  // scenarios are written for.
  virtual double LineBudget() const { return 0; }
  // True once the program must end without another turn (the scenario ended, a second request to
  // close while the first one's exit runs): waiting loops leave at once.
  virtual bool Ending() const { return false; }
  // The exit path of a request to close (window closed, SIGTERM, SIGHUP, SIGINT) runs: Idle waits as
  // usual instead of throwing ProgramEnd{true} again; a further request ends at once.
  void SetClosing() { closing_ = true; }
  bool Closing() const { return closing_; }
  // Tells the operator's terminal (stderr) too what the screen shows of a file the program could not
  // read: a window may close, or run where nobody watches it, before anyone reads the screen.
  void Warn(std::string_view text);
  const std::vector<std::string>& Warnings() const { return warnings_; }

 protected:
  std::unique_ptr<Clock> clock_;
  Framebuffer screen_;
  std::unique_ptr<Keyboard> keys_;
  std::unique_ptr<Pointer> pointer_;
  std::unique_ptr<Speaker> speaker_;
  std::unique_ptr<Files> files_;
  // For Idle: a request to close the program arrived (the window closed or a quit signal). Throws
  // ProgramEnd{true} the first time, ProgramEnd{false} while the exit path of the first one runs.
  [[noreturn]] void CloseRequested();
  bool closing_ = false;
  bool endNow_ = false;
  double dueIn_ = std::numeric_limits<double>::infinity();  // what the callers told before this Idle
  std::vector<std::string> warnings_;
};

}  // namespace zorp
