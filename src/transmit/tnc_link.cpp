// The KISS parameters, digipeating and feed login a link takes from the settings when it opens.
#include "transmit/tnc_link.h"

#include "base/notices.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "transmit/tnc.h"

namespace zorp {

namespace {

// A KISS parameter setting: empty is "not set"; else its value, kept to the byte the TNC takes.
int KissParameter(const std::string& text) {
  if (Trim(text).empty()) return -1;
  const double v = Val(text);
  return v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
}

}  // namespace

TncLinkSettings LinkSettingsFor(Zorp& z) {
  const Settings& s = z.set;
  TncLinkSettings link;
  link.kissTxDelay = KissParameter(s.KissTxDelay);
  link.kissPersistence = KissParameter(s.KissPersist);
  link.kissSlotTime = KissParameter(s.KissSlotTime);
  link.kissTxTail = KissParameter(s.KissTxTail);
  link.kissDigipeat = s.KissDigipeat != 0;
  link.netLogin = s.NetLogin;
  link.netTransmit = s.NetTransmit != 0;
  link.myCall = OwnCall(z);
  link.alias = TncAlias(z);
  link.unproto = Mid(z.tnc.UNcmd, 4) + z.tnc.PathInTNC;
  link.counts = &z.tnc.LinkCounts;
  link.notice = [&z](std::string_view text) { ShowSlot(z, Slot::WideTop, text); };
  link.now = [&z] { return z.io.clock().Elapsed(); };
  return link;
}

}  // namespace zorp
