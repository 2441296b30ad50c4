// Radiograms: the form and its fields drawn, the word count and receipt, sending and showing one.
#include "messaging/radiogram.h"

#include <array>
#include <string>

#include "base/notices.h"
#include "base/page_table.h"
#include "base/prompts.h"
#include "base/state/zorp.h"
#include "base/text.h"
#include "messaging/compose.h"

namespace zorp {

namespace {

// Field 1 is the line's tag, so the prompt for answer k is field k + 1: answer 5, the check, is
// asked for with field 6, "Check".
constexpr std::string_view kPreambleTemplate =
    "N#\\Number\\Precedence\\Hndlng\\Origin-Stn\\Check\\Place-of-Origin\\Time\\Date\\";
constexpr std::array<int, 8> kPreambleColumns = {2, 9, 20, 27, 38, 44, 66, 72};
constexpr std::array<int, 4> kReceiptColumns = {10, 27, 50, 65};
constexpr int kCheckField = 5;
constexpr int kCheckWidth = 5;
constexpr int kTextLines = 7;
constexpr int kPreambleRow = 5, kAddressRow = 7, kPhoneRow = 11, kTextRow = 13, kLastTextRow = 18;
constexpr int kSignatureRow = 19, kReceiptRow = 21;

// Field k (1-based) of a section's "\"-separated fields.
std::string Field(std::string_view fields, int k) {
  // Skips k - 1 separators, then takes what lies before the next one or, without one, the rest. In
  // "A\B\C" field 2 starts at 3 and stops before the separator at 4, while field 3 runs to the
  // end. A missing field comes back empty.
  int start = 1;
  for (int i = 1; i < k; ++i) {
    const int slash = Instr(start, fields, "\\");
    if (slash == 0) return {};
    start = slash + 1;
  }
  const int slash = Instr(start, fields, "\\");
  return slash > 0 ? Mid(fields, start, slash - start) : Mid(fields, start);
}

std::string RightAligned(std::string_view text, int width) {
  const std::string t = Trim(text);
  // Pads but never cuts: "12" at width 5 becomes three blanks and "12", while a longer text keeps
  // its length.
  return static_cast<int>(t.size()) >= width ? t : Spaces(width - static_cast<int>(t.size())) + t;
}

// A section's text without the message number a received line ends in.
std::string WithoutNumber(std::string_view text) {
  const int n = static_cast<int>(text.size());
  // Only the last six characters are searched, so a brace earlier in the text survives: with 20
  // characters the search starts at 15. The brace is cut off along with the number.
  const int brace = Instr(n > 6 ? n - 5 : 1, text, "{");
  return brace > 0 ? Left(text, brace - 1) : std::string(text);
}

void Put(Zorp& z, int row, int col, std::string_view text) {
  Framebuffer& fb = z.io.screen();
  fb.TextAt(row, col, text, 15, 0);
}

void DrawForm(Zorp& z) {
  Framebuffer& fb = z.io.screen();
  OpenPage(z, Page::Radiogram);
  fb.TextAt(2, 1, " ARRL/ZORP ", 14, 0);
  fb.TextAt(2, 31, " R A D I O G R A M ", 14, 0);
  fb.TextAt(2, 70, " ARRL/ZORP ", 14, 0);
  fb.TextAt(4, 2, "Number Precedence Hndlng Origin-Stn Check Place-of-Origin       Time  Date", 11, 0);
  fb.TextAt(kAddressRow, 1, "Addr:", 11, 0);
  fb.TextAt(kPhoneRow, 1, "Phone:", 11, 0);
  fb.TextAt(kPhoneRow, 50, "Time:  " + z.stn.ZuluStamp, 11, 0);
  fb.TextAt(kTextRow - 1, 1, "BT", 11, 0);
  fb.TextAt(kSignatureRow, 1, "Signature:", 11, 0);
  fb.TextAt(kReceiptRow, 1, "Recvd:", 11, 0);
  fb.TextAt(kReceiptRow, 44, "Sent:", 11, 0);
}

void DrawPreamble(Zorp& z, std::string_view fields) {
  // The row is blanked first because SendRadiogram draws it again after each answer.
  z.io.screen().TextAt(kPreambleRow, 1, Spaces(80), 15, 0);
  for (int k = 1; k <= 8; ++k) Put(z, kPreambleRow, kPreambleColumns[static_cast<size_t>(k - 1)], Field(fields, k));
}

void DrawReceipt(Zorp& z, std::string_view fields) {
  // Fields 1 and 2 stand behind the "Recvd:" label, fields 3 and 4 behind "Sent:". A receipt from
  // RadiogramReceipt has just two fields and leaves the "Sent:" part empty.
  for (int k = 1; k <= 4; ++k) Put(z, kReceiptRow, kReceiptColumns[static_cast<size_t>(k - 1)], Field(fields, k));
}

}  // namespace

int RadiogramWordCount(const std::vector<std::string>& textLines) {
  int words = 0;
  for (const std::string& line : textLines) {
    if (line.empty()) continue;
    ++words;
    // A run of blanks counts once, at its last blank: "AB  CD" gives 2. A trailing blank adds
    // nothing, but a leading one does, so " AB" also gives 2.
    for (size_t i = 0; i + 1 < line.size(); ++i) words += line[i] == ' ' && line[i + 1] != ' ';
  }
  return words;
}

std::string RadiogramReceipt(const Zorp& z, std::string_view stored) {
  const StationTable& t = z.stn;
  // The first ten characters of the signature's line are kept so that the tag lands at column 11,
  // where ShowRadiogram looks for it in the messages list, and the sender still matches.
  return Left(stored, 10) + "NR\\" + Left(t.Traffic(t.TrafficCount), 9) + "\\" + t.ZuluStamp;
}

void SendRadiogram(Zorp& z) {
  MsgState& m = z.msg;
  m.MsgNumber = 0;
  // Counted before the buffer test and the first prompt, so a refused or abandoned radiogram uses
  // up a number too.
  ++m.NtsNumber;
  EraseOutgoing(z);
  // Tested once, before the first prompt: with 25 screen rows, up to 16 incoming and outgoing
  // lines together let a radiogram start.
  if (m.MsgInCount + m.MsgOutCount > z.ui.ScreenRows - 9) {
    Cue(z, 1);
    ShowMessage(z, " *** SEND/RCV buffer full!   ");
    return;
  }
  std::string to = Trim(AskText(z, "Send NTS traffic to whom"));
  if (to.empty()) return;
  std::string prefix = "To ";
  const int n = static_cast<int>(to.size());
  // A two-character suffix replaces the "To" of the line head: "N0CALL/VA" has its slash at 7 of
  // 9, giving prefix "VA " and the call "N0CALL".
  if (n >= 3 && At(to, n - 2) == '/') {
    prefix = Right(to, 2) + " ";
    to = Left(to, n - 3);
  }
  // Three characters of prefix, nine of call and the colon make 13, the same width as the fixed
  // "To LOG" head of the receipt line.
  const std::string head = prefix + PadTo(to, 9) + ":";

  DrawForm(z);
  std::string preamble = "N#\\";
  int checkAt = 0;
  for (int k = 1; k <= 8; ++k) {
    std::string answer = AskText(z, Field(kPreambleTemplate, k + 1));
    if (k == kCheckField) {
      answer = RightAligned(answer, kCheckWidth);
      // The 1-based place of the check in the finished line, taken before the answer is appended.
      // With a 13-character head and 15 characters of preamble so far it is 29. The padding to
      // five characters reserves the room that the final check is written into.
      checkAt = static_cast<int>(head.size() + preamble.size()) + 1;
    }
    preamble += answer + "\\";
    DrawPreamble(z, Mid(preamble, 4));
  }
  AddOutgoing(z, head + preamble);
  // Remembered now, because the lines added below raise MsgOutCount and the check still has to go
  // into this row.
  const int preambleRow = m.MsgOutCount;

  std::string address = "NA\\";
  for (int k = 1; k <= 4; ++k) {
    const std::string line = AskText(z, "TO Address (line" + NumText(k) + ")");
    // An empty answer still gets its separator, so the four address lines keep their places when
    // ShowRadiogram splits them.
    address += line + "\\";
    Put(z, kAddressRow + k - 1, 9, line);
  }
  AddOutgoing(z, head + address);

  const std::string phone = AskText(z, "Phone");
  if (!phone.empty()) {
    AddOutgoing(z, head + "NP\\" + phone);
    Put(z, kPhoneRow, 9, phone);
  }

  std::vector<std::string> text;
  for (int k = 1; k <= kTextLines; ++k) {
    const std::string line = AskText(z, "Enter Text Lines");
    if (line.empty()) break;
    text.push_back(line);
    AddOutgoing(z, head + "NT\\" + line);
    Put(z, k + kTextRow - 1 > kLastTextRow ? kLastTextRow : k + kTextRow - 1, 9, line);
  }

  const std::string signature = AskText(z, "Signature block:");
  AddOutgoing(z, head + "NS\\" + signature);
  Put(z, kSignatureRow, 13, signature);

  const std::string from = AskText(z, "Received From:");
  const std::string when = AskText(z, "Received Time and Date:");
  const std::string receipt = from + "\\" + when + "\\" + head + "\\" + z.stn.ZuluStamp;
  AddOutgoing(z, "To LOG      :NR\\" + receipt);
  DrawReceipt(z, receipt);

  const int words = RadiogramWordCount(text);
  std::string answer;
  double check = words;
  AskLine(z, answer, check, "ZORP counts CHECKsum as [" + NumTrim(words) + "].  Hit ENTER to accept, or re-enter");
  // ENTER alone accepts the computed count; a typed answer wins over it.
  const std::string checkText = RightAligned(answer.empty() ? NumTrim(words) : answer, kCheckWidth);
  std::string& stored = m.MsgOut[static_cast<size_t>(preambleRow)];
  // Overwrites the reserved five characters in place, so the fields behind the check do not move.
  if (checkAt > 0 && preambleRow >= 1) SetMid(stored, checkAt, Left(checkText, kCheckWidth));
  Put(z, kPreambleRow, kPreambleColumns[kCheckField - 1], checkText);
  MessageStep(z, "");
}

void ShowRadiogram(Zorp& z, char list) {
  DrawForm(z);
  const MsgState& m = z.msg;
  const bool bulletins = list == 'B';
  const int count = bulletins ? m.BulletinCount : m.MsgInCount;
  // Where the three-character tag starts; a bulletin line has a longer head than a message line.
  const int tagAt = bulletins ? 14 : 11;
  std::string sender;
  int textRow = kTextRow;
  for (int i = 1; i <= count; ++i) {
    const std::string& line = bulletins ? m.BulletinList[static_cast<size_t>(i)] : m.MsgIn[static_cast<size_t>(i)];
    const std::string from = bulletins ? Left(line, 12) : Left(line, 9);
    const size_t gt = from.find('>');
    // A bulletin's sender ends at the ">" if there is one within the first 12 characters.
    // Otherwise trailing blanks are dropped, so padded calls compare equal.
    const std::string from1 = bulletins && gt != std::string::npos ? from.substr(0, gt) : RTrim(from);
    const std::string tag = Mid(line, tagAt, 3);
    // The filter takes effect once a preamble has set the sender; from then on other stations'
    // lines are passed over.
    if (!sender.empty() && from1 != sender) continue;
    // Trailing blanks go first, or they could push the brace out of the six characters
    // WithoutNumber searches.
    const std::string fields = WithoutNumber(RTrim(Mid(line, tagAt + 3)));
    if (tag == "N#\\") {
      // A second preamble from the same sender starts another radiogram, so only the first one in
      // the list is shown.
      if (!sender.empty()) break;
      sender = from1;
      DrawPreamble(z, fields);
    } else if (tag == "NA\\") {
      for (int k = 1; k <= 4; ++k) Put(z, kAddressRow + k - 1, 9, Field(fields, k));
    } else if (tag == "NP\\") {
      Put(z, kPhoneRow, 9, fields);
    } else if (tag == "NT\\") {
      Put(z, textRow, 9, Left(fields, 66));
      // What WithoutNumber cut off, brace included; empty when the line carries no number.
      const std::string number = Mid(RTrim(line), static_cast<int>(WithoutNumber(RTrim(line)).size()) + 1);
      // Right-aligned to end at column 76: "{12" starts at 74. The text may reach column 74, so
      // the number is drawn after it and stays readable.
      if (!number.empty()) Put(z, textRow, 77 - static_cast<int>(number.size()), number);
      if (textRow < kLastTextRow) ++textRow;
    } else if (tag == "NS\\") {
      Put(z, kSignatureRow, 14, fields);
    } else if (tag == "NR\\") {
      DrawReceipt(z, fields);
    }
  }
}

}  // namespace zorp
