// The HELPs menu and the pager that shows help and README files a screen at a time.
#include "storage/help_viewer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include "base/error_trap.h"
#include "base/prompts.h"
#include "base/scan_codes.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "maps/symbols.h"
#include "pages/status_lines.h"
#include "storage/detail/listing.h"

namespace zorp {

namespace {

constexpr double PagerIdleLimit = 80;  // seconds without a key that end the pager

void About(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  fb.Cls();
  const double factor = z.ui.Layout.RowFactor;
  fb.TextAt(5, 30, "Z O R P", fb.Foreground());
  fb.TextAt(7, 16, "Station tracking and messaging for packet radio", fb.Foreground());
  // The build's version, the one --version and the package give.
  const std::string version = "version " ZORP_VERSION;
  fb.TextAt(9, (80 - static_cast<int>(version.size())) / 2 + 1, version, fb.Foreground());
  const int row = std::max(1, static_cast<int>(std::lround(13 * factor)));
  fb.TextAt(row, 12, "*** WARNING!   NOT TO BE USED AS AN AID TO NAVIGATION! ***", fb.Foreground());
}

void ReadmeFiles(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  fb.Cls();
  for (const char* text : {"The following TXT files are available in the ZORP\\README directory.  You may",
                           "select any of these files to review and use the PageDOWN and the DOWN arrow",
                           "keys to scan through the file.  Although you can scan forward at will, you",
                           "cannot scan backward but one full page.", ""})
    fb.Print(text, true);
  detail::PrintListing(z, "README\\*.*");
  fb.Print("", true);
  std::string answer;
  double unused = 0;
  AskLine(z, answer, unused, "Enter filename (or END)");
  z.ui.FileName = answer;
  if (answer == "END") return;
  // A name that begins with "\" is a full path, so 99 keeps the README folder from being put in
  // front.
  ShowTextFile(z, Left(answer, 1) == "\\" ? 99 : 1);
}

}  // namespace

void ShowTextFile(Zorp& z, int where) {
  std::string& name = z.ui.FileName;
  const int from = std::max(1, static_cast<int>(name.size()) - 4);
  if (Instr(from, name, ".") == 0) name += ".TXT";
  int page = z.ui.ScreenRows - 3;
  if (where != 99) {
    if (where != 0) {
      name = "README\\" + name;
    } else {
      name = "SYSTEM\\" + name;
      page = z.ui.ScreenRows - 2;
    }
  }
  Framebuffer& fb = z.io.screen();
  fb.Cls();
  fb.Print("Loading " + name + "...");
  z.ui.PagerHintStands = false;
  std::unique_ptr<TextFile> f;
  if (!Guard(z, [&] { f = z.io.files().Open(name, TextFile::Mode::Input); }) || !f) return;

  ShowMessage(z, " F1(HELP)-FILES:   Use Down arrow key and PgDN to scroll.  Q to QUIT.", 11);
  // The bottom row keeps the pager's keys while the text scrolls above it.
  fb.ViewPrint(1, z.ui.ScreenRows - 1);
  fb.ClearRows(1, 1);  // the loading notice is not part of the text
  fb.Locate(1, 1);
  Clock& clock = z.io.clock();
  double lastKey = clock.Timer();
  int shown = 0;
  bool quit = false;
  Guard(z, [&] {
    while (!f->Eof()) {
      if (z.io.Ending()) throw ProgramEnd{false};
      bool printed = false;
      if (shown < page) {
        fb.Print(f->LineInput(), true);
        ++shown;
        printed = true;
      }
      std::string key = z.io.keys().InKey();
      if (key.size() == 1) key = UCase(key);
      if (!key.empty()) lastKey = clock.Timer();
      const int code = key.size() == 2 && key[0] == '\0' ? static_cast<unsigned char>(key[1]) : 0;
      if (key == " " || key == "\r" || code == scan::PgDn) shown = 0;
      else if (code == scan::Down) shown = page - 1;
      quit = key == "Q";
      if (quit || std::abs(clock.Timer() - lastKey) > PagerIdleLimit) break;
      if (!printed && key.empty()) z.io.Idle();
    }
  });
  fb.ViewPrintAll();
  f->Close();
  ShowMessage(z, "");
  // Stopped at the end of the file or by the idle limit: the operator may still answer the hint.
  z.ui.PagerHintStands = !quit;
}

void HelpMenu(Zorp& z) {
  const std::string key = MenuChoice(z, "HELPs:  About, Digi, Files, Help, Maps, NEWuser, Symbols");
  if (key.empty()) return;
  // Every page of the menu owns the screen while it shows: under the map's mode, stations heard
  // meanwhile would be plotted over it. The path help and the overview map name their own modes.
  if (std::string_view("AFHNS").find(key[0]) != std::string_view::npos) z.ui.ScreenPage = Page::Help;
  switch (key[0]) {
    case 'A': About(z); break;
    case 'D':
      z.ui.ScreenPage = Page::PathHelp;
      z.ui.FileName = "UNPROTO.sys";
      ShowTextFile(z, 0);
      StatusLines(z);
      break;
    case 'F': ReadmeFiles(z); break;
    case 'H': {
      z.ui.FileName = "ZORPHLP.sys";
      ShowTextFile(z, 0);
      // The memory available to programs, in kilobytes and in megabytes.
      const long bytes = z.io.files().FreeMemory();
      Framebuffer& fb = z.io.screen();
      fb.TextAt(1, 52, " Memory: " + std::to_string(bytes / 1024) + "K " + std::to_string(bytes / (1024 * 1024)) + "M",
                fb.Foreground());
      break;
    }
    case 'M':
      z.ui.ScreenPage = Page::MapOfMaps;
      if (z.set.ViewRange < 512) z.set.ViewRange = 512;
      break;
    case 'N':
      z.ui.FileName = "SUMMARY.sys";
      ShowTextFile(z, 0);
      break;
    case 'S': SymbolChart(z); break;
    default: break;
  }
}

}  // namespace zorp
