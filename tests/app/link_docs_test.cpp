// The man page's list of port forms and the README's table of them name exactly the forms of the table
// of link forms; the README names every TNC kind's INIT file, which the data tree ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/man_page_tags.h"
#include "base/text.h"
#include "link/link_forms.h"
#include "link/serial_ports.h"
#include "link/tnc_kinds.h"
#include "storage/port_questions.h"

namespace zorp {

// A form in a failure message: its first name in the lists.
void PrintTo(PortKind kind, std::ostream* os) {
  if (kind == PortKind::Unknown) {
    *os << "(no form)";
    return;
  }
  const LinkForm& f = LinkFormOf(kind);
  *os << (f.choice.empty() ? f.help.front().example : f.choice);
}

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Readme() { return ReadAll(std::string(ZORP_TEST_DIR) + "/../README.md"); }

// The backquoted names in the first column of the README's table of port names.
std::vector<std::string> ReadmePortNames(const std::string& readme) {
  std::istringstream in(readme);
  std::vector<std::string> names;
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| name | what it is |", 0) == 0) {
      inTable = true;
      continue;
    }
    if (!inTable) continue;
    if (line.empty() || line[0] != '|') break;
    const std::string first = line.substr(1, line.find('|', 1) - 1);
    for (size_t open = first.find('`'); open != std::string::npos; open = first.find('`', open)) {
      const size_t close = first.find('`', open + 1);
      if (close == std::string::npos) break;
      names.push_back(first.substr(open + 1, close - open - 1));
      open = close + 1;
    }
  }
  return names;
}

// A name as the docs write it, made into one a port takes: the placeholders filled in, and the
// classic answers ("1", "None") read as the port question reads them.
PortKind KindOfDocName(std::string name) {
  for (const auto& [placeholder, value] :
       {std::pair<std::string, std::string>{"host:port", "example.net:7000"}, {"...", "x"}, {"FILE", "F"}})
    for (size_t at; (at = name.find(placeholder)) != std::string::npos;) name.replace(at, placeholder.size(), value);
  const std::string port = PortAnswer(name, "");
  return port.empty() ? PortKind::Unknown : KindOfPortName(port);
}

std::set<PortKind> TableKinds() {
  std::set<PortKind> kinds;
  for (const LinkForm& f : LinkForms()) kinds.insert(f.kind);
  return kinds;
}

TEST(LinkDocs, ManPageListsTheFormsOfTheTable) {
  test::Names options, manPorts, tablePorts;
  test::ManNames(options, manPorts);
  for (const LinkForm& f : LinkForms())
    for (const HelpLine& h : f.help) tablePorts.insert(test::FirstWord(std::string(h.example)));
  EXPECT_EQ(manPorts, tablePorts);
  // The man page was read at all.
  EXPECT_TRUE(manPorts.count("COM1:") && manPorts.count("net:host:port"));
}

TEST(LinkDocs, ReadmeTableNamesEveryFormAndNoOther) {
  const std::vector<std::string> names = ReadmePortNames(Readme());
  ASSERT_FALSE(names.empty()) << "the README's table of port names was not found";
  std::set<PortKind> named;
  for (const std::string& n : names) {
    const PortKind kind = KindOfDocName(n);
    EXPECT_NE(kind, PortKind::Unknown) << "the README names " << n << ", which no link form takes";
    named.insert(kind);
  }
  EXPECT_EQ(named, TableKinds());
}

TEST(LinkDocs, EveryTncKindHasItsInitFileShippedAndNamedInTheReadme) {
  const std::string readme = Readme();
  for (const TncKind& k : TncKinds()) {
    const std::string file = "Init" + std::string(k.initSuffix);
    EXPECT_TRUE(std::filesystem::exists(std::string(ZORP_TEST_DIR) + "/../data/SYSTEM/" + file + ".TNC")) << file;
    EXPECT_NE(readme.find(file), std::string::npos) << "the README does not name " << file;
  }
}

// The check can fail: a table with a form the docs leave out, or docs naming a form nobody opens.
TEST(LinkDocs, TheReadmeCheckSeesAMissingAndAnUnknownForm) {
  const std::string table = "| name | what it is |\n|---|---|\n| `pty` | a pseudo-terminal |\n| `foo:bar` | none |\n\n";
  std::set<PortKind> named;
  for (const std::string& n : ReadmePortNames(table)) named.insert(KindOfDocName(n));
  EXPECT_EQ(named, (std::set<PortKind>{PortKind::Pty, PortKind::Unknown}));
}

}  // namespace
}  // namespace zorp
