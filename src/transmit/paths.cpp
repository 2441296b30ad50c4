// Digipeater paths: the path for each packet, the named paths and alternates, the path commands.
#include "transmit/paths.h"

#include <algorithm>
#include <cmath>

#include "base/error_trap.h"
#include "base/notices.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "link/tnc_kinds.h"
#include "pages/status_lines.h"
#include "transmit/detail/tnc_write.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// The TNC leaves converse mode only after the previous packet has had this long to get on the air.
constexpr double PathChangeGuard = 5;
// Upper limit for the share of one alternate: a typed 80 is held as 50.
constexpr double MaxAltPercent = 50;

// Sends the bytes as they are, without a line end, which suits a lone Ctrl-C. Without a port
// nothing happens, and Guard keeps a failed write from breaking off the sequence.
void WriteTnc(Zorp& z, std::string_view bytes) {
  if (z.tnc.Port1) Guard(z, [&] { z.tnc.Port1->Write(std::string(bytes)); });
}

std::string EntryName(const std::string& entry) { return Left(entry, 2); }
// DeletePath leaves "*" in a freed slot, so both that and a blank entry count as free.
bool EmptyEntry(const std::string& entry) { return Trim(entry) == "*" || Trim(entry).empty(); }

void ApplyPath(Zorp& z) {
  TncState& t = z.tnc;
  SchedState& s = z.sched;
  // PathInTNC remembers what was last set, so packets sharing a path cause no pause and no mode
  // change.
  if (s.PathForPacket == t.PathInTNC) return;
  Clock& clock = z.io.clock();
  if (std::abs(clock.Timer() - t.LastTxTime) <= PathChangeGuard) {
    ShowSlot(z, Slot::Top, "Pause, changing DIGI ");
    while (std::abs(clock.Timer() - t.LastTxTime) <= PathChangeGuard) {
      z.io.Idle();
      // Leaving here keeps PathInTNC at the old path, so the record still matches what the TNC
      // holds.
      if (z.io.Ending()) return;
    }
  }
  ShowSlot(z, Slot::Top, "");
  WriteTnc(z, "\x03");
  TncPause(z, 0.1);
  WriteTnc(z, t.UNcmd + s.PathForPacket);
  TncPause(z, 0.05);
  // Waits 5 ms for each character: " VIA RELAY,WIDE" has 15 and adds 0.075 s.
  TncPause(z, static_cast<double>(s.PathForPacket.size()) * 0.005);
  TncCommand(z, "conv");
  t.PathInTNC = s.PathForPacket;
  TncPause(z, 0.1);
  if (!z.ui.ScreenOff) StatusLines(z);
}

// The path the TNC holds, read back with its UNPROTO command: from the blank before "VIA" on, or ""
// when the reply carries no path where a path can stand.
std::string ReadPathFromTnc(Zorp& z) {
  // Monitored lines already buffered would otherwise be read as the reply.
  detail::SetAsideTncBuffer(z);
  TncCommand(z, "UN ");
  std::string reply = ReadTncLine(z, 1);
  // A line under 8 characters is too short to hold the reply, so one more line is read.
  if (reply.size() < 8) reply = ReadTncLine(z, 1);
  const int via = Instr(7, reply, "VIA");
  return via >= 13 && via <= 21 ? Mid(reply, via - 1) : std::string();
}

void RedrawDigiPage(Zorp& z) {
  // Page::Other alone does not tell that the path table is showing, so the flag is tested as well.
  if (z.sched.DigiPageShown && z.ui.ScreenPage == Page::Other) ShowDigiPage(z);
}

void DeletePath(Zorp& z) {
  ShowDigiPage(z);
  std::string name;
  double number = 0;
  AskLine(z, name, number, " Delete which TWO letter path name?");
  if (name.empty()) return;
  // An alternate slot may still name the deleted path. SelectNamedPath then finds nothing and the
  // default path stands.
  for (std::string& entry : z.sched.NamedPaths)
    if (!EmptyEntry(entry) && EntryName(entry) == Left(name, 2)) entry = "*";
  RedrawDigiPage(z);
}

void SavePath(Zorp& z) {
  ShowDigiPage(z);
  ShowNoticeLine(z, " Enter TWO letter path NAME followed by  VIA  and then DIGI LIST (with commas)");
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "Path NAME, VIA and DIGIs");
  // Four characters or fewer cannot hold a two-letter name and a path.
  if (answer.size() <= 4) return;
  auto& paths = z.sched.NamedPaths;
  auto same = std::find_if(paths.begin(), paths.end(),
                           [&](const std::string& e) { return !EmptyEntry(e) && EntryName(e) == Left(answer, 2); });
  if (same == paths.end()) {
    // A new name takes the free slot nearest the end: with entries 3 and 7 free, 7 is used. An
    // existing name is overwritten in place instead.
    auto last = std::find_if(paths.rbegin(), paths.rend(), EmptyEntry);
    if (last == paths.rend()) {
      ShowNoticeLine(z, " All twelve path names are in use.  Use OPS-DIGI-D to delete one first.");
      return;
    }
    // base() of a reverse iterator points one past its element, hence the step back.
    same = std::prev(last.base());
  }
  *same = Left(answer, 64);
  RedrawDigiPage(z);
}

void AlternatePaths(Zorp& z) {
  ShowDigiPage(z);
  SchedState& s = z.sched;
  bool done = false;
  for (int slot = 1; slot <= 3; ++slot) {
    std::string name;
    double number = 0;
    // After the first empty answer no more questions are asked, but the loop runs on to clear the
    // remaining slots. Slot 0 is left alone because it stands for the default path.
    if (!done) AskLine(z, name, number, "Enter up to 3 two character Alt paths (Hit ENTER when done)");
    if (name.empty()) {
      done = true;
      s.AltNames[static_cast<size_t>(slot)].clear();
      s.AltPercent[static_cast<size_t>(slot)] = 0;
      continue;
    }
    std::string share;
    double percent = 0;
    AskLine(z, share, percent, "Enter PERCENTAGE for " + Left(name, 2) + " Path");
    s.AltNames[static_cast<size_t>(slot)] = Left(name, 2);
    s.AltPercent[static_cast<size_t>(slot)] = std::clamp(percent, 0.0, MaxAltPercent);
  }
  RedrawDigiPage(z);
}

void UseNamedPath(Zorp& z, const std::string& name) {
  if (!SelectNamedPath(z, name)) {
    ShowNoticeLine(z, "NO Digipath saved under that name.  Use OPS-DIGI-S to save a Digipath.");
    return;
  }
  z.sched.AltNames[0] = Left(name, 2);
  // SelectNamedPath has already applied the path and left it in PathForPacket. Copying it here
  // makes it the default that later packets start from.
  z.set.UNPROTOpath = z.sched.PathForPacket;
  RedrawDigiPage(z);
}

}  // namespace

void ChoosePath(Zorp& z, int mode) {
  SchedState& s = z.sched;
  if (mode == 1) {
    s.PathForPacket = z.set.UNPROTOpath;
    Clock& clock = z.io.clock();
    (void)clock.Rnd();
    for (size_t slot = 1; slot <= 3; ++slot) {
      const double r = clock.Rnd();
      // A share of 25 wins when r is above 0.75, while a share of 0 would need r above 1. Each
      // slot has its own draw, so a later winner replaces an earlier one.
      if (r > 1 - s.AltPercent[slot] / 100) SelectNamedPath(z, s.AltNames[slot]);
    }
  }
  ApplyPath(z);
}

bool SelectNamedPath(Zorp& z, std::string_view name) {
  // Unused alternate slots hold an empty name, which must not match an entry.
  if (Trim(name).empty()) return false;
  for (const std::string& entry : z.sched.NamedPaths) {
    if (EmptyEntry(entry) || EntryName(entry) != Left(name, 2)) continue;
    // The path keeps its leading blank: "WI VIA WIDE" yields " VIA WIDE", ready to follow the
    // UNPROTO command word.
    z.sched.PathForPacket = RTrim(Mid(entry, 3));
    // Mode 0 applies the path without drawing alternates again, which ends the recursion between
    // the two functions.
    ChoosePath(z, 0);
    return true;
  }
  return false;
}

void ShowDigiPage(Zorp& z) {
  SchedState& s = z.sched;
  OpenPage(z, Page::Other);
  Framebuffer& fb = z.io.screen();
  const int colour = fb.Foreground();
  fb.TextAt(2, 3, " DIGIPEATER PATHS SAVED ", colour);
  fb.TextAt(2, 58, " AltPATH Usage (%) ", colour);
  // The default gets what the alternates leave: shares of 25, 10 and 0 leave 65.
  s.AltPercent[0] = 100 - s.AltPercent[1] - s.AltPercent[2] - s.AltPercent[3];
  int row = 4;
  for (const std::string& entry : s.NamedPaths) {
    std::string line = PadTo(Left(entry, 56), 58);
    for (size_t slot = 0; slot < 4; ++slot)
      if (!EmptyEntry(entry) && s.AltNames[slot] == EntryName(entry)) line += NumText(s.AltPercent[slot]);
    fb.TextAt(row++, 1, Left(line, 80), colour);
  }
  s.DigiPageShown = true;
}

void EditPaths(Zorp& z, std::string& key) {
  std::string prompt = "Enter/List/Save/Del/Alt,";
  for (size_t i = 0; i < z.sched.NamedPaths.size(); ++i) prompt += (i ? ", " : " ") + EntryName(z.sched.NamedPaths[i]);
  double number = 0;
  AskLine(z, key, number, prompt);
  // "E" (Enter) is left in key: the caller's Unproto command asks for the path itself.
  if (key.empty() || key == "E") return;
  // Single letters are commands and anything else is looked up as a path name.
  if (key == "D") DeletePath(z);
  else if (key == "S") SavePath(z);
  else if (key == "L") ShowDigiPage(z);
  else if (key == "A") AlternatePaths(z);
  else UseNamedPath(z, key);
}

void SetUnproto(Zorp& z) {
  TncState& t = z.tnc;
  // Lives until the function returns, so its destructor closes the sequence after the last
  // command.
  detail::CommandSequence sequence(z);
  WriteTnc(z, "\x03");
  z.set.UNPROTOpath = ReadPathFromTnc(z);
  ShowBottomLine(z, 1, " Current digipeater path is" + z.set.UNPROTOpath);
  std::string answer;
  double number = 0;
  AskLine(z, answer, number, "Enter a new path, or NONE");
  // During meteor scatter any answer sends the bare command, so no path is set.
  if (answer == "NONE" || (!answer.empty() && z.rx.MeteorScatter)) TncCommand(z, t.UNcmd);
  else if (!answer.empty()) TncCommand(z, t.UNcmd + " VIA " + answer);
  TncPause(z, 0.2);
  TncPause(z, static_cast<double>(answer.size()) * 0.003);
  // The path is read back rather than taken from the answer, so the default and PathInTNC agree
  // with the TNC and the next packet does not set it again.
  z.set.UNPROTOpath = ReadPathFromTnc(z);
  t.PathInTNC = z.set.UNPROTOpath;
  TncPause(z, 0.02);
  TncCommand(z, "conv");
}

void BandChangePath(Zorp& z) {
  std::string& path = z.set.UNPROTOpath;
  const std::string before = path;
  if (z.set.HFband == 0 && Trim(path).empty()) path = " VIA RELAY";
  // In " VIA RELAY" the first digipeater starts at column 6, so only a path that begins with RELAY
  // is cleared.
  if (z.set.HFband != 0 && Mid(path, 6, 5) == "RELAY") path.clear();
  if (path != before || z.set.DualPort != 0 || TncKindOf(z.set.TNCtype).aeaCommands) InitTNC(z, 0);
}

}  // namespace zorp
