// The simulated TNC: an in-process TNC-2-style device behind the SerialPort interface, so the program
// can be watched at work with no radio. It keeps the TNC's two modes: Ctrl-C enters command mode
// ("cmd:"), where commands are answered and remembered (MYCALL, UNPROTO, BTEXT, BEACON, the ON/OFF
// switches), and CONV or K return to converse mode, where every line written is one "transmitted"
// frame that comes back a moment later as heard through the local digipeater.
//
// What it hears is a traffic file of timed monitored lines, played in a loop. Its stations answer:
// a message to one of them is acknowledged a few seconds later, a general "?ZORP?" query makes a few
// of them report again, a directed query makes the one asked report, and a message to the own call
// that the operator acknowledged is not retried any more in that pass.
//
// It comes up as a TNC-2 already used with this program: converse mode, echo off, monitoring on, and
// MYCALL N0CALL, the demo station's call, until the program sets its own.
//
// Time comes only from the Clock (Elapsed), so it runs the same on the virtual clock as on the real one,
// and its random delays come from a sequence of its own, so the program's random numbers stay as they
// would be with a real TNC.
//
// Traffic file (CR LF or LF lines; the format is also written at the top of data/DEMO/TRAFFIC.SIM):
//   # ...               a comment; empty lines are ignored
//   LOOP seconds        the length of one pass (default: the last line's time + 60 s)
//   DIGI call           the digipeater that repeats the own frames (default "RELAY")
//   seconds line        a monitored line, heard that many seconds after the pass began
// In a monitored line "<T>" becomes the local time as a report's time field (DDHHMM + "/") and
// "<OWN>" the own call (MYCALL) padded to 9 characters. Lines that fit none of these are skipped.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform.h"
#include "link/detail/tnc_words.h"

namespace zorp {

// One line of a traffic file.
struct SimEvent {
  double at = 0;       // seconds after the pass began
  std::string line;    // as in the file, tokens not yet expanded
  std::string source;  // the sending call (upper case)
};

struct SimTraffic {
  std::vector<SimEvent> events;  // in time order
  double loop = 60;
  std::string digi = "RELAY";
  int skipped = 0;  // lines of the file that were not understood
};

// Reads a traffic file's text. Never throws: what it cannot understand it skips and counts.
SimTraffic ParseSimTraffic(std::string_view text);

class SimTnc : public SerialPort {
 public:
  SimTnc(Clock& clock, SimTraffic traffic, std::string name);

  std::string Name() const override { return name_; }
  int Waiting() override;
  std::string Read(int max) override;
  void Write(std::string_view bytes) override;
  // Until the next traffic line, answer, echo of an own frame or beacon.
  double InputDueIn() override;

  // What the TNC holds (for the tests and the curious).
  bool CommandMode() const { return commandMode_; }
  const std::string& MyCall() const { return myCall_; }
  std::string Unproto() const;  // "DEST" or "DEST VIA DIGI,DIGI"
  const std::string& BeaconText() const { return btext_; }
  double BeaconEvery() const { return beaconEvery_; }
  bool Flag(const std::string& name) const;
  const SimTraffic& traffic() const { return traffic_; }

 private:
  struct Pending {
    double due = 0;
    std::string line;
    bool expand = true;  // a traffic line whose tokens are expanded when it is heard
  };
  void Pump();
  void Emit(const std::string& rawLine);
  void Print(std::string_view text);  // as the TNC prints it, no line end added
  void Prompt();
  void EndLine();
  std::string Expand(const std::string& line);
  void Later(double delay, std::string line, bool expand = true);
  void Command(const std::string& line);
  void ResetSettings();  // the values a fresh TNC holds
  void Transmit(const std::string& info);
  void Answer(const std::string& info);
  void AnswerQuery(const std::string& from, char kind);
  bool HeardStation(const std::string& call) const;
  double Random();  // [0, 1), the TNC's own sequence so that it never disturbs the program's

  Clock& clock_;
  SimTraffic traffic_;
  std::string name_;
  std::string out_;            // bytes waiting for the program
  detail::TypedLine in_{256};  // the line being typed: PACLEN-sized, longer typing is cut
  bool commandMode_ = false;
  bool atLineStart_ = true;  // the last thing printed ended a line
  double passStart_ = 0;
  size_t next_ = 0;  // next event of this pass
  std::vector<Pending> pending_;
  double lastBeacon_ = 0;

  std::string myCall_ = "N0CALL";
  std::string myAlias_ = "RELAY";
  std::string unDest_ = "CQ";
  std::vector<std::string> unVia_;
  std::string btext_;
  double beaconEvery_ = 0;                       // in 10-s units, 0 = no beacon
  std::map<std::string, std::string> settings_;  // every other command's value, by full name

  std::map<std::string, std::string> lastReport_;  // call -> its last position line (raw)
  std::map<std::string, std::string> lastStatus_;  // call -> its last status line (raw)
  std::set<std::string> acked_;                    // "CALL{nn" the operator acknowledged this pass
  std::vector<std::string> heard_;                 // calls in the order first heard (MHEARD)
  uint64_t rng_ = 0x2545f4914f6cdd1dULL;
};

// Opens the simulated TNC for a port name "sim:" (the shipped demo traffic, DEMO\TRAFFIC.SIM) or
// "sim:FILE" (a traffic file by the system's file name). Throws TrapError{53} when the file is missing.
std::unique_ptr<SerialPort> OpenSimTnc(Clock& clock, Files& files, std::string name);

}  // namespace zorp
