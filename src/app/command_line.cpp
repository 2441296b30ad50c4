// The command line: its parse, the start options it makes, and the --help text that lists them.
#include "app/command_line.h"

#include <cctype>

#include "base/text.h"
#include "link/link_forms.h"
#include "serve/web_server.h"

namespace zorp {

namespace {

// "/XXX": up to 3 characters after the "/" choose the configuration file's extension; exactly "N"
// (any case) keeps "ZRP" and skips the backup reload. DOS handed programs their command line in
// capitals, so the extension is taken in capitals too.
void ConfigChoice(CommandLine& cl, const std::string& arg) {
  // Mid counts from 1, so position 2 skips the "/". A fourth and later character is dropped
  // without a message: "/abcd" gives "ABC". A lone "/" gives an empty text, which passes the loop
  // below and leaves the default extension.
  const std::string ext = UCase(Left(Mid(arg, 2), 3));
  // The extension becomes part of a file name, so a dot, a space or a path separator must not get
  // through: "/A.B" stops here with an error.
  for (char c : ext)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
      cl.error = "the configuration extension \"" + ext + "\" may hold only letters, digits, \"_\" and \"-\"";
      return;
    }
  // Only the whole text counts: "/n" becomes "N" and matches, while "/NN" is an ordinary
  // extension.
  if (ext == "N") {
    cl.noBackupReload = true;
  } else if (!ext.empty()) {
    cl.configExtension = ext;
  }
}

bool ParseSeed(const std::string& text, uint64_t& seed) {
  // The largest 19-digit number, 9999999999999999999, still fits in 64 bits, so the sum below
  // cannot overflow. Leading zeros count towards the 19. On a false return the caller's seed is
  // left as it was.
  if (text.empty() || text.size() > 19) return false;
  uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<uint64_t>(c - '0');
  }
  seed = v;
  return true;
}

}  // namespace

// Nothing is printed or thrown for a bad argument; the reason goes into the error field. Callers
// must look at that field before the others, which may be only partly filled when it is set.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  bool sawConfig = false, sawScriptOption = false;
  // The first error ends the loop, so the message names the first thing wrong. The index also
  // moves inside takeValue.
  for (size_t i = 0; i < args.size() && cl.error.empty(); ++i) {
    std::string arg = args[i], value;
    bool hasValue = false;
    // Only "--" options are split, and at the first "=", so "--home=/a=b" gives the value "/a=b".
    // "-h=1" stays whole and ends as an unknown argument.
    if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
      value = arg.substr(arg.find('=') + 1);
      arg = arg.substr(0, arg.find('='));
      hasValue = true;
    }
    // Without "=", the next argument is the value whatever it looks like: "--home --demo" names a
    // directory "--demo". An empty value is an error in both forms.
    const auto takeValue = [&](std::string& into) {
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          cl.error = arg + " needs a value";
          return;
        }
        // Moving the loop's own index keeps the value from being read again as an option.
        value = args[++i];
      }
      if (value.empty()) cl.error = arg + " needs a value";
      into = value;
    };
    if (arg == "--home") {
      takeValue(cl.home);
    } else if (arg == "--data") {
      takeValue(cl.data);
    } else if (arg == "--script") {
      takeValue(cl.script);
      // Remembered rather than checked at once, because --headless may come later on the line.
      sawScriptOption = true;
    } else if (arg == "--dump") {
      takeValue(cl.dump);
      sawScriptOption = true;
    } else if (arg == "--seed") {
      std::string text;
      takeValue(text);
      // The test for an earlier error keeps "needs a value" from being replaced by the less exact
      // message.
      if (cl.error.empty() && !ParseSeed(text, cl.seed)) cl.error = "--seed needs a whole number";
      sawScriptOption = true;
    } else if (arg == "--serve") {
      std::string text;
      takeValue(text);
      if (cl.error.empty() && !ParseServeAddress(text, cl.serveAddress, cl.servePort))
        cl.error = "--serve takes [ADDRESS:]PORT with a numeric address, like 8073 or 0.0.0.0:8073";
      cl.serve = true;
    } else if (arg == "--serve-secret") {
      takeValue(cl.serveSecret);
      if (cl.error.empty() && cl.serveSecret != "operate" && cl.serveSecret != "watch")
        cl.error = "--serve-secret takes operate or watch";
    } else if (hasValue) {
      // This branch must stay below the options that take a value and above the plain switches:
      // "--demo=1" is then refused instead of being read as "--demo".
      cl.error = arg + " takes no value";
    } else if (arg == "--headless") {
      cl.headless = true;
    } else if (arg == "--demo") {
      cl.demo = true;
    } else if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (arg == "--version") {
      cl.version = true;
    } else if (!arg.empty() && arg[0] == '/') {
      // Later "/" arguments are accepted without being looked at, so "/ABC /?" runs with ABC.
      if (!sawConfig) ConfigChoice(cl, arg);  // only the first "/" counts
      sawConfig = true;
    } else {
      cl.error = "unknown argument \"" + arg + "\"";
    }
  }
  // Help and version skip the checks on combinations, so "--seed 5 --help" still shows the help.
  // An error found in the loop wins over both.
  if (!cl.error.empty() || cl.help || cl.version) return cl;
  // These rules look at the finished result, which makes the order of the arguments irrelevant.
  // They report one conflict at a time.
  if (cl.headless && cl.script.empty()) cl.error = "--headless needs --script FILE";
  else if (!cl.headless && sawScriptOption) cl.error = "--script, --dump and --seed need --headless";
  else if (cl.headless && cl.demo) cl.error = "--demo runs in the window, not with --headless";
  else if (cl.headless && cl.serve) cl.error = "--serve runs the live station, not with --headless";
  return cl;
}

// A headless run passes this result to the player, which keeps the extension and the backup choice
// but puts the script's call, text and settings in place of these.
StartOptions StartOptionsFrom(const CommandLine& cl, bool homeHasConfiguration) {
  StartOptions o;
  o.ConfigExtension = cl.configExtension;
  o.NoBackupReload = cl.noBackupReload;
  if (!cl.demo) return o;
  o.Demo = true;
  // Whatever the configuration says, a demo listens to the simulated TNC and never keys a radio.
  o.Settings = {{"TncPortOn", "-1"}, {"TNCport", "sim:"}};
  if (homeHasConfiguration) return o;  // a demo home the operator has set up and saved
  // A first demo start: the station of a newcomer in south St. Louis, where the demo
  // traffic is, with the metro map in view.
  o.OwnCall = "N0CALL";
  // The position is in degrees and minutes: 3836.42N is 38 + 36.42/60, about 38.61, and 09015.54W
  // is about 90.26, close to the view centre set below. ViewLon counts west as positive.
  o.OwnText = "3836.42N/09015.54W-ZORP demo station, Tower Grove";
  // Added behind the two port settings, which must stay in the list for the first start too.
  o.Settings.insert(o.Settings.end(), {{"MapListName", "MID"},
                                       {"ViewLat", "38.63"},
                                       {"ViewLon", "90.3"},
                                       {"ViewRange", "32"},
                                       {"TimeZone", "-6"},
                                       {"UNPROTOpath", " VIA WIDE1-1,WIDE2-1"}});
  return o;
}

std::string UsageText() {
  // The parser does not use this text, so a new option has to be added here as well as in
  // ParseCommandLine. The port forms at the end come from the link code.
  return "usage: zorp [--home DIR] [--data DIR] [--demo] [--serve [ADDR:]PORT] [/XXX] [/N]\n"
         "       zorp [--home DIR] [--data DIR] --headless --script FILE\n"
         "            [--dump DIR] [--seed N]\n"
         "       zorp [--home DIR] --serve-secret operate|watch\n"
         "       zorp --help | --version\n"
         "\n"
         "  --home DIR     the home directory, where everything written goes\n"
         "                 (default $ZORP_HOME, else $XDG_DATA_HOME/zorp, else\n"
         "                 ~/.local/share/zorp; for --demo $XDG_STATE_HOME/zorp-demo,\n"
         "                 else ~/.local/state/zorp-demo)\n"
         "  --data DIR     the shipped data tree (default: found beside the program)\n"
         "  --demo         a demo station on the simulated TNC, near St. Louis\n"
         "  --headless     run a scenario script on a virtual clock, with no window\n"
         "  --script FILE  the scenario script (a tour: DEMO/TOUR.ZS in the data tree)\n"
         "  --dump DIR     where the script's dumps go (default: HOME/dump)\n"
         "  --seed N       the random numbers' seed (default 1)\n"
         "  --serve [ADDR:]PORT  also show the station to web browsers (address\n"
         "                 127.0.0.1 unless given; any other needs a secret); with no\n"
         "                 display the station runs without a window\n"
         "  --serve-secret ROLE  read the operate or watch secret from standard input\n"
         "                 and keep its hash in the home (an empty line removes it)\n"
         "  /XXX           use the configuration file CFIG821.XXX\n"
         "  /N             keep the configuration CFIG821.ZRP and skip the backup reload\n"
         "  --help         this text\n"
         "  --version      the program's version\n"
         "\n"
         "The TNC port (setting TNCport) and the device port (DevicePort) take:\n" +
         PortFormsHelp() + "See zorp(1).\n";
}

}  // namespace zorp
