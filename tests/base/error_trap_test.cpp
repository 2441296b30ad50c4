/*
 * Throws failures inside Guard and checks what the error trap does with them on a test rig. There
 * are three outcomes: the step is abandoned and Guard returns false, a device error repeats the
 * step until it succeeds or the limit is reached, or the diagnostic screen takes over and leaves
 * by throwing ResumeMainLoop or ProgramEnd. Each test reads the effects back from the screen rows,
 * the recorded tones and the trap's fields. Keys for the diagnostic screen must be queued before
 * the failure, since the screen reads them while Guard is still running.
 */
#include "base/error_trap.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "base/memory_files.h"
#include "base/notices.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp {
namespace {

using Tones = std::vector<std::pair<double, double>>;

// Reduces the recorded tones to pitch and length, so that two rigs can be compared with one
// equality.
Tones TonesOf(const test::Rig& r) {
  Tones out;
  for (const auto& t : r.platform.tones()) out.emplace_back(t.hz, t.ticks);
  return out;
}

// The tones "EH" in Morse makes at the rig's settings, sounded on a rig of its own.
Tones MorseEH() {
  test::Rig ref;
  SendMorse(ref.z, "EH");
  return TonesOf(ref);
}

// An installed trap over a screen full of "X", with the cursor somewhere in the middle of it.
struct TrapRig {
  TrapRig() {
    rig.z.trap.Installed = true;
    Framebuffer& fb = rig.z.io.screen();
    // Every cell holds an "X", so a note's exact extent shows: columns it did not write still read
    // "X".
    for (int row = 1; row <= 25; ++row) fb.TextAt(row, 1, std::string(80, 'X'), 7);
    fb.Locate(10, 5);
  }
  std::string Row(int row) { return rig.z.io.screen().RowText(row); }
  // Runs a step that fails with number through Guard.
  bool Fail(int number) {
    // False means the step was given up, true that it completed, perhaps after repetitions.
    return Guard(rig.z, [&] { throw TrapError{number, "test"}; });
  }
  test::Rig rig;
};

TEST(ErrorTrap, ContinuedFailuresShowTheirNoteAndGoOn) {
  const struct {
    int number;
    std::string row1;  // columns 61..80 afterwards
    bool morse;
  } cases[] = {
      {err::FileNotFound, "BAKS\\OLD.BKNotFndXXX", true},   {err::BadFileNumber, "BAKS\\OLD.BK-Bad #XXX", true},
      {err::BadFileName, "BAKS\\OLD.BKBadNmeXXX", true},    {err::DeviceTimeout, "*DEVICE FAULT* XXXXX", true},
      {err::DeviceFault, "*DEVICE FAULT* XXXXX", true},     {err::DeviceFault26, "*DEVICE FAULT* XXXXX", true},
      {err::OutOfPaper, "*DEVICE FAULT* XXXXX", true},      {err::PastEnd, "XXXXXXXXXXXXXXXXXXXX", true},
      {err::BufferOverflow, "Comm-buffer-overflow", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    TrapRig t;
    // The note takes its file name from here, not from the error. The name's 11 characters and
    // "NotFnd" fill 17 of the 20 columns from 61 on, which leaves "XXX".
    t.rig.z.ui.FileName = "BAKS\\OLD.BK";
    EXPECT_FALSE(t.Fail(c.number));
    // The error number stays here after Guard returns, so the caller can tell what went wrong.
    // That holds even for PastEnd, which writes no note.
    EXPECT_EQ(t.rig.z.trap.FileMissing, c.number);
    EXPECT_EQ(t.Row(1).substr(60), c.row1);
    EXPECT_EQ(t.Row(1).substr(0, 60), std::string(60, 'X'));
    EXPECT_EQ(t.Row(2), std::string(80, 'X'));
    EXPECT_EQ(TonesOf(t.rig), c.morse ? MorseEH() : Tones{});
    // The interrupted work prints where it was printing.
    EXPECT_EQ(t.rig.z.io.screen().CursorRow(), 10);
    EXPECT_EQ(t.rig.z.io.screen().CursorCol(), 5);
  }
}

TEST(ErrorTrap, LongNotesWrapOntoTheNextRowWhole) {
  TrapRig t;
  EXPECT_FALSE(t.Fail(err::PathNotFound));
  EXPECT_EQ(t.Row(1).substr(60), "ERROR! Check your ZO");
  // The 37 characters split into 20 on row 1 and 17 on row 2, so the "X" in column 18 must
  // survive. The literal is in two pieces only to set that "X" apart.
  EXPECT_EQ(t.Row(2).substr(0, 18),
            "RP SUBDIRECTORIES"
            "X");
  EXPECT_EQ(TonesOf(t.rig), MorseEH());

  TrapRig n;
  n.rig.z.ui.FileName = "MAPS\\NORTHWEST.MAP";
  EXPECT_FALSE(n.Fail(err::FileNotFound));
  // 18 characters of name and 6 of "NotFnd" make 24, so the last four wrap.
  EXPECT_EQ(n.Row(1).substr(60), "MAPS\\NORTHWEST.MAPNo");
  EXPECT_EQ(n.Row(2).substr(0, 5), "tFndX");
}

TEST(ErrorTrap, MissingBackupFileIsSkippedWithFileMissingSet) {
  TrapRig t;
  t.rig.z.ui.FileName = "BAKS\\NONE.BK";
  std::unique_ptr<TextFile> f;
  // Here the file system itself raises the error. Open throws before the assignment happens, so f
  // stays null and callers must test it or FileMissing.
  EXPECT_FALSE(Guard(t.rig.z, [&] { f = t.rig.z.io.files().Open("BAKS\\NONE.BK", TextFile::Mode::Input); }));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(t.rig.z.trap.FileMissing, err::FileNotFound);
  EXPECT_EQ(t.Row(1).substr(60, 18), "BAKS\\NONE.BKNotFnd");
}

TEST(ErrorTrap, OverflowWithGpsOnTheDevicePortIsSilent) {
  TrapRig t;
  t.rig.z.set.GpsDevice = 1;
  t.rig.z.rx.ActivityLabel = "decode";
  EXPECT_FALSE(t.Fail(err::BufferOverflow));
  EXPECT_EQ(t.Row(1), std::string(80, 'X'));
  EXPECT_TRUE(t.rig.platform.tones().empty());
  EXPECT_EQ(t.rig.z.rx.ActivityLabel, "decode");
  // Silent on screen and in sound, yet the number is still recorded.
  EXPECT_EQ(t.rig.z.trap.FileMissing, err::BufferOverflow);
}

TEST(ErrorTrap, OverflowInTheTerminalEmptiesTheActivityLabel) {
  TrapRig t;
  t.rig.z.rx.ActivityLabel = "TNCcomms";
  EXPECT_FALSE(t.Fail(err::BufferOverflow));
  EXPECT_EQ(t.rig.z.rx.ActivityLabel, "");
}

TEST(ErrorTrap, DeviceGlitchRepeatsTheStepNotingEachRepetition) {
  TrapRig t;
  int calls = 0;
  EXPECT_TRUE(Guard(t.rig.z, [&] {
    ++calls;
    // Written in the first try, so that whatever covers the dots afterwards comes from the trap.
    // Its 11 characters leave nine dots.
    if (calls == 1) t.rig.z.io.screen().TextAt(1, 61, "....................", 7);
    if (calls < 3) throw TrapError{err::DeviceIO, "glitch"};
  }));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(t.Row(1).substr(60), "I/O-glitch-.........");
  EXPECT_TRUE(t.rig.platform.tones().empty());
  // The number of the last failure remains although the step succeeded in the end and Guard
  // returned true.
  EXPECT_EQ(t.rig.z.trap.FileMissing, err::DeviceIO);
}

TEST(ErrorTrap, DeviceFailingEveryTimeEndsOnTheDiagnosticScreen) {
  TrapRig t;
  // The limit counts repetitions, not tries.
  t.rig.z.trap.RepeatLimit = 3;
  t.rig.Keys("\r");
  int calls = 0;
  EXPECT_THROW(Guard(t.rig.z,
                     [&] {
                       ++calls;
                       throw TrapError{err::DeviceIO, "dead"};
                     }),
               ResumeMainLoop);
  EXPECT_EQ(calls, 4);  // the first try and three repetitions
  EXPECT_EQ(TonesOf(t.rig), MorseEH());
  EXPECT_EQ(t.Row(16).substr(0, 10), "ERROR 57  ");
  // Leaving through the diagnostic screen clears the number, unlike the failures that simply go
  // on.
  EXPECT_EQ(t.rig.z.trap.FileMissing, 0);
}

// The diagnostic screen of an unrecognised failure while a packet was being decoded.
struct DiagnosticRig : TrapRig {
  // Gives the fields that the screen dumps recognisable values. Cls blanks the "X" filling and
  // moves the cursor, so the cursor has to be placed again after it.
  DiagnosticRig() {
    rig.z.ui.KeyText = "k";
    rig.z.ui.PickedLine = "N0CALL  12:00 on the list";
    rig.z.rx.ActivityLabel = "decode";
    rig.z.gps.PositionTaken = true;
    Framebuffer& fb = rig.z.io.screen();
    fb.Cls();
    fb.Locate(10, 5);
  }
};

TEST(ErrorTrap, UnrecognisedFailureShowsWhatWasHappeningAndEnterResumes) {
  DiagnosticRig t;
  // The backspace removes the "b", which leaves the answer "a". That is not a Q, so Enter resumes.
  t.rig.Keys("ab\b\r");
  EXPECT_THROW(t.Fail(13), ResumeMainLoop);
  EXPECT_EQ(RTrim(t.Row(1)), "");  // no note of its own
  EXPECT_EQ(RTrim(t.Row(2)), "***");
  EXPECT_EQ(RTrim(t.Row(13)), "A$:k");
  EXPECT_EQ(RTrim(t.Row(14)), "C$:N0CALL  12:00 on the list");
  EXPECT_EQ(RTrim(t.Row(15)), "ES$decode");
  EXPECT_EQ(RTrim(t.Row(16)), "ERROR 13  See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit");
  EXPECT_EQ(RTrim(t.Row(17)), "(resumes by itself after 60 s without a key)");
  EXPECT_EQ(RTrim(t.Row(18)), "a");  // the typed line, as corrected
  EXPECT_FALSE(t.rig.z.gps.PositionTaken);
  EXPECT_EQ(t.rig.z.trap.FileMissing, 0);
  EXPECT_EQ(TonesOf(t.rig), MorseEH());
}

// A full disk or a read-only home: the error line, then the system's reason and the file.
TEST(ErrorTrap, DiskErrorsSayWhatHappenedAndToWhichFile) {
  const struct {
    int number;
    const char* reason;
  } rows[] = {
      {61, "No space left on device: BAKS\\BACKUP.BK"},
      {75, "Read-only file system: \\CFIG821.ZRP"},
  };
  for (const auto& row : rows) {
    DiagnosticRig t;
    t.rig.Keys("\r");
    EXPECT_THROW(Guard(t.rig.z, [&] { throw TrapError{row.number, "log", row.reason}; }), ResumeMainLoop);
    // NumText supplies the blank before the number, as in "ERROR 61".
    EXPECT_EQ(RTrim(t.Row(16)), "ERROR" + NumText(row.number) + "  See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit");
    // The reason takes the place of the line about resuming after 60 seconds.
    EXPECT_EQ(RTrim(t.Row(17)), row.reason);
    // The next failure says nothing it does not know.
    t.rig.Keys("\r");
    EXPECT_THROW(t.Fail(13), ResumeMainLoop);
    // Failure 13 was thrown without a reason, so the text of the earlier failure must be gone.
    EXPECT_EQ(t.rig.z.trap.Reason, "");
  }
}

TEST(ErrorTrap, QuitAnswerEndsAtOnceWithoutTheQuitRules) {
  for (const char* answer : {"q\r", "Q\r"}) {
    SCOPED_TRACE(answer);
    DiagnosticRig t;
    t.rig.Keys(answer);
    try {
      t.Fail(13);
      // Reached only if Guard returns. A ResumeMainLoop would not match the catch below and would
      // fail the test as an uncaught exception.
      ADD_FAILURE() << "the diagnostic screen returned";
    } catch (const ProgramEnd& e) {
      EXPECT_FALSE(e.quitSaves);
    }
  }
  // Only a lone q or Q quits. A longer answer, a leading blank or an empty line resumes.
  for (const char* answer : {"qq\r", " q\r", "\r"}) {
    SCOPED_TRACE(answer);
    DiagnosticRig t;
    t.rig.Keys(answer);
    EXPECT_THROW(t.Fail(13), ResumeMainLoop);
  }
}

TEST(ErrorTrap, WaitingDiagnosticScreenEndsWithTheProgram) {
  DiagnosticRig t;
  // No key is queued, so the screen is still waiting when the ending is noticed, and it throws
  // ProgramEnd instead of resuming.
  t.rig.platform.SetEnding();
  EXPECT_THROW(t.Fail(13), ProgramEnd);
}

TEST(ErrorTrap, SyntaxErrorIsNotedThenDiagnosed) {
  DiagnosticRig t;
  t.rig.Keys("\r");
  EXPECT_THROW(t.Fail(err::Syntax), ResumeMainLoop);
  EXPECT_EQ(RTrim(t.Row(1)), std::string(60, ' ') + "SYNTAX-error");
  EXPECT_EQ(RTrim(t.Row(2)), "");
  // The note on row 1 pushes the "***" down from row 2, where it stands when a failure has no
  // note.
  EXPECT_EQ(RTrim(t.Row(3)), "***");
  EXPECT_EQ(RTrim(t.Row(16)), "ERROR 2  See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit");
}

TEST(ErrorTrap, OutOfMemoryGivesTheAdviceInsteadOfTheDump) {
  // Raised by the platform's number or by the allocator itself.
  for (int viaAllocator = 0; viaAllocator < 2; ++viaAllocator) {
    SCOPED_TRACE(viaAllocator);
    DiagnosticRig t;
    t.rig.Keys("\r");
    EXPECT_THROW(Guard(t.rig.z,
                       [&] {
                         // std::bad_alloc carries no number of its own. The trap treats it as
                         // error 7, so both rounds must show the same screen.
                         if (viaAllocator) throw std::bad_alloc();
                         throw TrapError{err::OutOfMemory, "test"};
                       }),
                 ResumeMainLoop);
    // The advice replaces the dump of the three fields, which moves the error line up from row 16
    // to row 14.
    EXPECT_EQ(RTrim(t.Row(13)), "OUT OF MEMORY!  TRY ELIMINATING SOME TSR's...");
    EXPECT_EQ(RTrim(t.Row(14)), "ERROR 7  See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit");
  }
}

TEST(ErrorTrap, FailureWithoutANumberIsUnrecognised) {
  DiagnosticRig t;
  t.rig.Keys("\r");
  EXPECT_THROW(Guard(t.rig.z, [] { throw std::out_of_range("bad conversion"); }), ResumeMainLoop);
  // A standard exception other than bad_alloc is reported as 51.
  EXPECT_EQ(RTrim(t.Row(16)), "ERROR 51  See TROUBLE.TXT.  Hit ENTER to resume or Q to Quit");
}

TEST(ErrorTrap, IllegalCallIsIgnoredOnlyUntilTheTrapIsInstalled) {
  TrapRig t;
  t.rig.z.trap.Installed = false;
  // False although nothing is shown or recorded: the step was still cut short where it threw.
  EXPECT_FALSE(t.Fail(err::IllegalCall));
  EXPECT_EQ(t.rig.z.trap.FileMissing, 0);
  EXPECT_EQ(t.Row(1), std::string(80, 'X'));
  EXPECT_TRUE(t.rig.platform.tones().empty());
  // Any other failure before then is handled as ever.
  t.rig.z.ui.FileName = "A";
  EXPECT_FALSE(t.Fail(err::FileNotFound));
  EXPECT_EQ(t.Row(1).substr(60, 7), "ANotFnd");

  t.rig.z.trap.Installed = true;
  t.rig.Keys("\r");
  EXPECT_THROW(t.Fail(err::IllegalCall), ResumeMainLoop);
  EXPECT_EQ(t.Row(16).substr(0, 9), "ERROR 5  ");
}

TEST(ErrorTrap, DiagnosticScreenClosesTheLogAndReplayChannel) {
  auto files = std::make_unique<test::MemoryFiles>();
  // Taken before the move, because the rig then owns the files. The pointer is good only while the
  // rig lives.
  test::MemoryFiles* fs = files.get();
  fs->content["TRACKS\\A.TRK"] = "line\r\n";
  test::Rig rig(test::TestStart(), std::move(files));
  rig.z.trap.Installed = true;
  rig.z.gps.NmeaLogOn = true;
  rig.z.store.ReplayFile = rig.z.io.files().Open("TRACKS\\A.TRK", TextFile::Mode::Input);
  rig.Keys("\r");
  EXPECT_THROW(Guard(rig.z, [] { throw TrapError{13, "test"}; }), ResumeMainLoop);
  // The screen is left by an exception, so both must already be closed when ResumeMainLoop reaches
  // the caller.
  EXPECT_FALSE(rig.z.gps.NmeaLogOn);
  EXPECT_EQ(rig.z.store.ReplayFile, nullptr);
  EXPECT_EQ(TonesOf(rig), MorseEH());  // closing adds no cue of its own
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

// Nobody at the keyboard: the screen resumes by itself after its wait, and what the TNC port
// brought meanwhile is in the TNC buffer for the main loop, up to its bound; the rest still waits.
TEST(ErrorTrap, DiagnosticScreenResumesByItselfAndKeepsThePortRead) {
  const struct {
    const char* name;
    std::string arriving;
    size_t held;  // 0: all of it
  } cases[] = {
      {"two lines", "N0TEST>ZORP:!4140.00N/07240.00W-a\rK1ABC>ZORP:>b\r", 0},
      {"a flood without line ends", std::string(1 << 20, 'A'), 262144},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DiagnosticRig t;
    Zorp& z = t.rig.z;
    z.set.TncPortOn = -1;
    z.tnc.Port1 = t.rig.platform.OpenPort("COM1:", 4800);
    t.rig.platform.channel(1).input = c.arriving;
    const double start = t.rig.platform.virtualClock().Elapsed();
    // No key is queued, so only the end of the wait can resume.
    EXPECT_THROW(t.Fail(13), ResumeMainLoop);
    // Measured on the rig's virtual clock, which the wait itself moves on.
    const double waited = t.rig.platform.virtualClock().Elapsed() - start;
    EXPECT_GE(waited, kDiagnosticWait);
    EXPECT_LT(waited, kDiagnosticWait + 1);
    const size_t held = c.held ? c.held : c.arriving.size();
    EXPECT_EQ(z.tnc.TNCbuffer, c.arriving.substr(0, held));
    // Together with the check above, this shows that no character is lost or read twice.
    EXPECT_EQ(t.rig.platform.channel(1).input.size(), c.arriving.size() - held);
  }
}

}  // namespace
}  // namespace zorp
