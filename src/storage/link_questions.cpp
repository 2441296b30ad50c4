// The questions a link form asks of its own: the KISS parameters and the network feed's login.
#include "storage/link_questions.h"

#include <cctype>
#include <cmath>

#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "link/net_feed.h"
#include "link/serial_ports.h"
#include "link/tnc_kinds.h"
#include "transmit/tnc_port.h"

namespace zorp {

namespace {

// A yes/no question; Enter keeps flag as it is.
void AskFlag(Zorp& z, const std::string& question, double& flag) {
  const std::string was = flag != 0 ? "Y" : "N";
  const std::string answer = AskText(z, question + " (Y/N) [" + was + "]");
  if (Left(answer, 1) == "Y") flag = -1;
  else if (Left(answer, 1) == "N") flag = 0;
}

// A link takes its settings when its port opens: a KISS TNC or a feed in use starts again with them.
void ReopenLink(Zorp& z, PortKind kind) {
  if (z.set.TncPortOn != 0 && KindOfPortName(z.set.TNCport) == kind) ReopenPort(z, 1);
}

// The KISS parameters are sent at set-up only when set: "-" takes one back to not set.
void KissSettings(Zorp& z) {
  Settings& s = z.set;
  const struct {
    const char* name;
    std::string* value;
  } parameters[] = {{"TXDELAY (10 ms units)", &s.KissTxDelay},
                    {"persistence (0-255)", &s.KissPersist},
                    {"slot time (10 ms units)", &s.KissSlotTime},
                    {"TXtail (10 ms units)", &s.KissTxTail}};
  for (const auto& p : parameters) {
    const std::string was = Trim(*p.value).empty() ? std::string("not set") : *p.value;
    const std::string answer = Trim(AskText(z, std::string("KISS ") + p.name + ", - for not set [" + was + "]"));
    if (answer == "-") p.value->clear();
    else if (!answer.empty() && Val(answer) >= 0 && Val(answer) <= 255 &&
             std::isdigit(static_cast<unsigned char>(answer[0])))
      *p.value = NumTrim(std::floor(Val(answer)));
  }
  AskFlag(z, "Digipeat for MYCALL and the alias", s.KissDigipeat);
  ReopenLink(z, PortKind::Kiss);
}

// A TNC in KISS mode on the port just named, unless that name is a KISS form already.
bool KissOnNamedPort(Zorp& z) {
  Settings& s = z.set;
  const LinkForm& kiss = LinkFormOf(PortKind::Kiss);
  if (LinkFormByPrefix(s.TNCport) != &kiss) s.TNCport = std::string(kiss.prefix) + s.TNCport;
  return true;
}

// The login may hold a passcode: it is typed and shown masked.
void NetFeedSettings(Zorp& z) {
  Settings& s = z.set;
  const std::string was = Trim(s.NetLogin).empty() ? std::string("none") : MaskedLogin(s.NetLogin);
  const std::string typed = Trim(AskSecretLine(z, "Feed login ({MYCALL} for your call, - for none) [" + was + "]"));
  if (typed == "-") s.NetLogin.clear();
  else if (!typed.empty()) s.NetLogin = typed;
  AskFlag(z, "Transmit over the feed", s.NetTransmit);
  ReopenLink(z, PortKind::Net);
}

// A feed is a server, not a COM port: it is asked for by host and port. No answer: no TNC port.
bool NetFeedQuestion(Zorp& z) {
  Settings& s = z.set;
  const LinkForm& net = LinkFormOf(PortKind::Net);
  if (LinkFormByPrefix(s.TNCport) != &net) {
    std::string answer;
    double unused = 0;
    AskLine(z, answer, unused, "Network feed server (host:port)");
    const std::string typed = Trim(z.ui.RawLine);  // a host name as typed, not in capitals
    if (typed.empty()) {
      s.TncPortOn = 0;
      s.TNCport = "NONE";
      z.loop.TransmitEnabled = false;
      return false;
    }
    s.TNCport = std::string(net.prefix) + typed;
  }
  // The login may hold a passcode: typed masked, kept as typed.
  const std::string login = Trim(AskSecretLine(z, "Feed login line ({MYCALL} for your call) [none]"));
  if (!login.empty()) s.NetLogin = login;
  s.NetTransmit = Left(AskText(z, "Transmit over the feed (Y/N) [N]"), 1) == "Y" ? -1 : 0;
  return true;
}

}  // namespace

const std::vector<LinkQuestions>& LinkQuestionTable() {
  static const std::vector<LinkQuestions> table = {
      {PortKind::Kiss, KissSettings, KissOnNamedPort},
      {PortKind::Net, NetFeedSettings, NetFeedQuestion},
  };
  return table;
}

const LinkQuestions* LinkQuestionsOf(PortKind form) {
  for (const LinkQuestions& q : LinkQuestionTable())
    if (q.form == form) return &q;
  return nullptr;
}

std::string CommMenuLine() {
  std::string line = "COMM PORTS:  Tnc port, Device port, Com1-4 devices";
  for (const LinkForm& f : LinkForms())
    if (!f.setupItem.empty()) line += ", " + std::string(f.setupItem);
  return line;
}

}  // namespace zorp
