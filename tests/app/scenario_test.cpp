/*
 * Feeds small scripts, written as string literals, to ParseScenario and checks the Scenario and
 * the error list that come back. Settings, call, clock and starting port states land in fields of
 * the Scenario, while timed commands become events that carry their time and script line. KeyText
 * and Unescape are also tested directly, since they turn key names and backslash escapes into the
 * characters an event holds. Line numbers count from 1 through the whole literal, so adding or
 * removing a script line shifts the numbers expected below.
 */
#include "app/scenario.h"

#include <gtest/gtest.h>

#include <csignal>

namespace zorp {
namespace {

TEST(ScenarioParse, StartCommandsAndTimedEvents) {
  const auto p = ParseScenario(
      "# a comment\n"
      "CLOCK 2026-12-22 14:30:05\n"
      "SET TimeZone -6\n"
      "SET UNPROTOpath  VIA WIDE2-2\n"
      "CALL N0CALL   # own call\n"
      "OWN 4230.00N/07130.00W-Test #1\r\n"
      "\n"
      "KEY Enter\n"
      "AT 10\n"
      "TNC W1AW>ZORP:!4230.00N/07130.00W-Hi # not a comment\n"
      "AT +2.5\n"
      "TNCRAW \\x03cmd:\n"
      "DEV $GPRMC\n"
      "DEVRAW a\\tb\n"
      "TYPE hello\n"
      "DUMP mid\n"
      "QUIT\n");
  // The message is built only when the assertion fails, so errors[0] is never read from an empty
  // list.
  ASSERT_TRUE(p.errors.empty()) << p.errors[0].line << ": " << p.errors[0].message;
  const Scenario& s = p.scenario;
  ASSERT_TRUE(s.clock);
  EXPECT_EQ(s.clock->year, 2026);
  EXPECT_EQ(s.clock->day, 22);
  EXPECT_EQ(s.clock->second, 5);
  // The script gives no weekday, so this one has to be worked out from the date.
  EXPECT_EQ(s.clock->weekday, 2);  // a Tuesday
  ASSERT_EQ(s.settings.size(), 2u);
  EXPECT_EQ(s.settings[0], (std::pair<std::string, std::string>{"TimeZone", "-6"}));
  // Two blanks follow the name in the script: the first separates, the second belongs to the
  // value.
  EXPECT_EQ(s.settings[1].second, " VIA WIDE2-2");  // a text keeps its leading blank
  EXPECT_EQ(s.call, "N0CALL");
  // The "#1" survives here and the "\r" of the line end is dropped, whereas the "# own call" after
  // CALL is cut off as a comment.
  EXPECT_EQ(s.own, "4230.00N/07130.00W-Test #1");
  ASSERT_EQ(s.events.size(), 8u);
  // KEY stands before any AT, so its event is due at time 0.
  EXPECT_EQ(s.events[0].at, 0);
  EXPECT_EQ(s.events[0].text, "\r");
  EXPECT_EQ(s.events[1].at, 10);
  EXPECT_EQ(s.events[1].kind, EventKind::Tnc);
  EXPECT_EQ(s.events[1].text, "W1AW>ZORP:!4230.00N/07130.00W-Hi # not a comment\r");
  // Comment and blank lines count: TNC is the tenth line of the literal though only the second
  // event.
  EXPECT_EQ(s.events[1].line, 10);
  // A "+" adds to the previous time: 10 + 2.5 = 12.5. Later events without an AT of their own stay
  // there, which is why lastAt is 12.5 too.
  EXPECT_EQ(s.events[2].at, 12.5);
  // The literal is split because "\x03cmd" would take the "c" as a third hex digit. TNCRAW and
  // DEVRAW add no "\r", unlike TNC and DEV.
  EXPECT_EQ(s.events[2].text,
            "\x03"
            "cmd:");
  EXPECT_EQ(s.events[3].text, "$GPRMC\r");
  EXPECT_EQ(s.events[4].text, "a\tb");
  EXPECT_EQ(s.events[5].kind, EventKind::Type);
  EXPECT_EQ(s.events[5].text, "hello");
  EXPECT_EQ(s.events[6].text, "mid");
  EXPECT_EQ(s.events[7].kind, EventKind::Quit);
  EXPECT_EQ(s.lastAt, 12.5);
}

TEST(ScenarioParse, KeyNames) {
  // Built by count, because a std::string made from the literal "\0" would be empty. The function,
  // cursor and Alt keys below are this NUL plus a second character that tells them apart.
  const std::string x0(1, '\0');
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"a", "a"},
      {"#", "#"},
      {"Enter", "\r"},
      {"esc", "\x1b"},
      {"Space", " "},
      {"Tab", "\t"},
      {"Backspace", "\b"},
      {"F1", x0 + char(59)},
      {"F10", x0 + char(68)},
      {"Home", x0 + char(71)},
      {"Up", x0 + char(72)},
      {"PgUp", x0 + char(73)},
      {"Left", x0 + char(75)},
      {"Right", x0 + char(77)},
      {"End", x0 + char(79)},
      {"Down", x0 + char(80)},
      {"PgDn", x0 + char(81)},
      {"Ins", x0 + char(82)},
      {"Del", x0 + char(83)},
      {"Ctrl-PgUp", x0 + char(132)},
      {"Ctrl-PgDn", x0 + char(118)},
      {"Alt-Q", x0 + char(16)},
      {"Alt-s", x0 + char(31)},
      {"Alt-M", x0 + char(50)},
      {"Alt-Z", x0 + char(44)},
      {"Ctrl-N", "\x0e"},
      {"Ctrl-a", "\x01"},
      {"\\x1b", "\x1b"},
  };
  for (const auto& [name, text] : rows) {
    auto k = KeyText(name);
    ASSERT_TRUE(k) << name;
    EXPECT_EQ(*k, text) << name;
  }
  // These pin the limits: function keys end at F10, Alt takes no digit, Ctrl needs a letter, a
  // name must match whole, and plain text must be a single character.
  for (const char* bad : {"F11", "Alt-1", "Ctrl-", "Enterr", "ab"}) EXPECT_FALSE(KeyText(bad)) << bad;
}

TEST(ScenarioParse, ErrorsCarryTheirLineNumbers) {
  const auto p = ParseScenario(
      "CLOCK 2026-02-30 10:00:00\n"  // 1: no such day
      "SET NoSuchSetting 1\n"        // 2
      "SET TimeZone east\n"          // 3: a number setting
      "AT 5\n"
      "AT 3\n"                // 5: back in time
      "CALL N0CALL\n"         // 6: after the first AT
      "KEY F13\n"             // 7
      "TNC bad \\q escape\n"  // 8
      "DUMP ../up\n"          // 9: a folder outside the dump folder
      "FROB\n"                // 10
      "QUIT now\n"            // 11
      "AT -1\n"               // 12
      "SIGNAL KILL\n"         // 13: only the quit signals
      "ZONE Europe/Oslo\n"    // 14: after the first AT
      "TNCUP now\n"           // 15
      "ANSWER Type of TNC\n"  // 16: no " = "
      "ANSWER  = kiss\n");    // 17: no question
  std::vector<int> lines;
  for (const auto& e : p.errors) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
}

TEST(ScenarioParse, PortsThatGoAndComeAndSignals) {
  const auto p = ParseScenario(
      "ZONE America/New_York\n"
      "TNCDOWN Permission denied\n"
      "DEVDOWN\n"
      "AT 10\n"
      "TNCUP\n"
      "DEVDOWN Input/output error\n"
      "SIGNAL term\n");
  ASSERT_TRUE(p.errors.empty());
  const Scenario& s = p.scenario;
  EXPECT_EQ(s.zone, "America/New_York");
  // The array counts from 0 and the event channels from 1: the TNC port is down[0] but channel 1,
  // the DEV port down[1] but channel 2.
  EXPECT_EQ(s.down[0], "Permission denied");
  // DEVDOWN without a reason gets this default text.
  EXPECT_EQ(s.down[1], "No such file or directory");
  // The two DOWN commands before the first AT set the starting state and make no events, so only
  // the three commands after it count.
  ASSERT_EQ(s.events.size(), 3u);
  EXPECT_EQ(s.events[0].kind, EventKind::PortUp);
  EXPECT_EQ(s.events[0].channel, 1);
  EXPECT_EQ(s.events[1].kind, EventKind::PortDown);
  EXPECT_EQ(s.events[1].channel, 2);
  EXPECT_EQ(s.events[1].text, "Input/output error");
  EXPECT_EQ(s.events[2].kind, EventKind::Signal);
  EXPECT_EQ(s.events[2].number, SIGTERM);
  EXPECT_EQ(s.events[2].at, 10);
}

// Hex digits may mix cases, so \xfF is the byte 0xFF. A lone final backslash, a single hex digit
// or a non-hex digit makes the whole result empty instead of returning the part already decoded.
TEST(ScenarioParse, Escapes) {
  EXPECT_EQ(Unescape("a\\r\\n\\t\\\\\\x41\\xfF"), std::string("a\r\n\t\\A\xff"));
  EXPECT_FALSE(Unescape("end\\"));
  EXPECT_FALSE(Unescape("\\x4"));
  EXPECT_FALSE(Unescape("\\xZZ"));
}

}  // namespace
}  // namespace zorp
