/*
 * Checks the way from text to air and back: an address text becomes a seven-byte field, fields and
 * information become a UI frame, and KISS wraps a frame for the wire. Expected bytes are written
 * in hex and turned into strings by Hex, so the encoders are not tested merely against their own
 * decoders. A decoder reports a refused frame through a FrameFault, while the KISS deframer keeps
 * state between Feed calls and counts what it drops.
 */
#include <gtest/gtest.h>

#include <string>

#include "link/ax25_frame.h"
#include "link/kiss_frame.h"

namespace zorp {
namespace {

// "9C 60 86" -> the bytes; the golden strings below are worked out by hand from the address rules.
std::string Hex(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ') continue;
    out += static_cast<char>(std::stoi(std::string(text.substr(i, 2)), nullptr, 16));
    // Skips the second digit of the pair; the loop's own step then lands on the blank. Digits
    // therefore have to come in complete pairs.
    ++i;
  }
  return out;
}

// N0CALL>ZRP830,WIDE:>hi
const char* const kGoldenFrame =
    "B4 A4 A0 70 66 60 E0 "  // ZRP830, command bit and reserved bits
    "9C 60 86 82 98 98 60 "  // N0CALL, SSID 0
    "AE 92 88 8A 40 40 61 "  // WIDE padded with blanks, last address
    "03 F0 3E 68 69";

// A character is shifted left by one, so N, 4E, becomes 9C. The seventh byte adds up 60 for the
// reserved bits, twice the SSID, 1 on the last address and 80 when repeated: WIDE2-2* at the end
// gives 60 + 4 + 1 + 80 = E5.
TEST(Ax25Address, EveryCharacterShiftedAndTheSsidByteCarriesItsBits) {
  struct Row {
    const char* text;
    bool last;
    const char* bytes;
  } rows[] = {
      {"N0CALL", false, "9C 60 86 82 98 98 60"},
      {"n0call-0", true, "9C 60 86 82 98 98 61"},  // "-0" and lower case are taken
      {"WIDE2-2*", true, "AE 92 88 8A 64 40 E5"},
      {"K", false, "96 40 40 40 40 40 60"},
      {"RELAY-15*", true, "A4 8A 98 82 B2 40 FF"},
  };
  for (const Row& r : rows) {
    Ax25Address a;
    ASSERT_TRUE(ParseAx25Address(r.text, a)) << r.text;
    EXPECT_EQ(EncodeAx25Address(a, r.last), Hex(r.bytes)) << r.text;
    Ax25Address back;
    // Starts as the opposite of what is expected, so the decoder has to set it.
    bool last = !r.last;
    ASSERT_TRUE(DecodeAx25Address(Hex(r.bytes), back, last)) << r.text;
    EXPECT_EQ(back.call, a.call);
    EXPECT_EQ(back.ssid, a.ssid);
    EXPECT_EQ(back.repeated, a.repeated);
    EXPECT_EQ(last, r.last);
  }
}

TEST(Ax25Address, EverySsidFrom0To15) {
  for (int ssid = 0; ssid <= 15; ++ssid) {
    Ax25Address a;
    const std::string text = "N0CALL-" + std::to_string(ssid);
    ASSERT_TRUE(ParseAx25Address(text, a));
    const std::string bytes = EncodeAx25Address(a, false);
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 0x60 + 2 * ssid) << ssid;
    // SSID 0 is left out of the text, although "N0CALL-0" is accepted as input.
    EXPECT_EQ(Ax25AddressText(a), ssid == 0 ? std::string("N0CALL") : text);
  }
}

// A call has one to six letters or digits, and a dash must be followed by a number from 0 to 15.
TEST(Ax25Address, TextsThatAreNoAddress) {
  for (const char* text : {"", "-1", "N0CALLX", "N0CALL-16", "N0CALL-", "N0CALL-1A", "N0/CALL", "N0 CALL", "*"}) {
    Ax25Address a;
    EXPECT_FALSE(ParseAx25Address(text, a)) << text;
  }
}

// Each row breaks one rule of the field. C2 is a shifted lower-case a and 5A a shifted dash; the
// low bit in 9D would mark the end of the addresses in the middle of a call. Blanks may pad a call
// at its end but not stand inside it.
TEST(Ax25Address, FieldBytesThatAreNoAddress) {
  struct Row {
    const char* what;
    const char* bytes;
  } rows[] = {
      {"lower-case letter", "C2 60 86 82 98 98 60"}, {"low bit set in a call byte", "9D 60 86 82 98 98 60"},
      {"punctuation", "5A 60 86 82 98 98 60"},       {"blank inside the call", "9C 40 86 82 98 98 60"},
      {"all blanks", "40 40 40 40 40 40 60"},        {"six bytes only", "9C 60 86 82 98 98"},
  };
  for (const Row& r : rows) {
    Ax25Address a;
    bool last = false;
    EXPECT_FALSE(DecodeAx25Address(Hex(r.bytes), a, last)) << r.what;
  }
}

// In the bytes the destination comes before the source, while in the text the source comes first.
TEST(UiFrame, GoldenFrameBothWays) {
  UiFrame f;
  ASSERT_TRUE(ParseAx25Address("ZRP830", f.destination));
  ASSERT_TRUE(ParseAx25Address("N0CALL", f.source));
  f.digipeaters.resize(1);
  ASSERT_TRUE(ParseAx25Address("WIDE", f.digipeaters[0]));
  f.info = ">hi";
  EXPECT_EQ(EncodeUiFrame(f), Hex(kGoldenFrame));
  // Starts as a fault, so that success has to reset it.
  FrameFault fault = FrameFault::Address;
  EXPECT_EQ(FrameToLine(Hex(kGoldenFrame), fault), "N0CALL>ZRP830,WIDE:>hi");
  EXPECT_EQ(fault, FrameFault::None);
}

TEST(UiFrame, NoDigipeatersAndEightWithTheStarAfterTheLastRepeated) {
  // K1A-1>ZIP:x with the source as the last address.
  EXPECT_EQ(EncodeUiFrame(UiFrame{{"ZIP", 0, false}, {"K1A", 1, false}, {}, "x"}),
            Hex("B4 92 A0 40 40 40 E0 96 62 82 40 40 40 63 03 F0 78"));
  FrameFault fault = FrameFault::None;
  EXPECT_EQ(FrameToLine(Hex("B4 92 A0 40 40 40 E0 96 62 82 40 40 40 63 03 F0 78"), fault), "K1A-1>ZIP:x");

  UiFrame eight{{"ZIP", 0, false}, {"K1A", 0, false}, {}, "!"};
  // Gives D1 to D8 the SSIDs 1 to 8 and marks D2 and D5 as repeated.
  for (int i = 1; i <= 8; ++i) eight.digipeaters.push_back({"D" + std::to_string(i), i, i == 2 || i == 5});
  const std::string bytes = EncodeUiFrame(eight);
  // Ten addresses of seven bytes, the control and PID bytes, and one byte of information make 73.
  EXPECT_EQ(bytes.size(), 10u * 7 + 2 + 1);
  // D5 is the last with its bit set; D2 is repeated too but gets no star of its own.
  EXPECT_EQ(FrameToLine(bytes, fault), "K1A>ZIP,D1-1,D2-2,D3-3,D4-4,D5-5*,D6-6,D7-7,D8-8:!");
  // The destination is address 0 and the source 1, so D8 is address 9 and D5 address 6; the SSID
  // byte is the seventh of its field.
  EXPECT_EQ(static_cast<unsigned char>(bytes[7 * 9 + 6]), 0x60 + 16 + 1);     // D8-8, last
  EXPECT_EQ(static_cast<unsigned char>(bytes[7 * 6 + 6]), 0x80 + 0x60 + 10);  // D5-5, repeated
}

TEST(UiFrame, RefusedFramesSayWhy) {
  const std::string dest = Hex("B4 92 A0 40 40 40 E0");
  const std::string src = Hex("96 62 82 40 40 40 62");  // not last
  const std::string srcLast = Hex("96 62 82 40 40 40 63");
  const std::string digi = Hex("88 62 40 40 40 40 60");
  const std::string uiHead = Hex("03 F0");
  // Grows to eleven well-formed addresses, destination, source and nine digipeaters, so the count
  // alone is what gets it refused.
  std::string nine = dest + src;
  for (int i = 0; i < 8; ++i) nine += digi;
  nine += Hex("88 62 40 40 40 40 61") + uiHead + "x";  // the end bit only on the eleventh address
  struct Row {
    const char* what;
    std::string bytes;
    FrameFault fault;
  } rows[] = {
      {"empty", "", FrameFault::Address},
      {"truncated inside an address", dest + src.substr(0, 4), FrameFault::Address},
      {"no end bit at all", dest + src + digi, FrameFault::Address},
      {"end bit on the destination", Hex("B4 92 A0 40 40 40 E1") + srcLast + uiHead, FrameFault::Address},
      {"nine digipeaters", nine, FrameFault::Address},
      {"garbage", "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", FrameFault::Address},
      {"no control field", dest + srcLast, FrameFault::NotUi},
      {"no PID", dest + srcLast + Hex("03"), FrameFault::NotUi},
      {"SABM", dest + srcLast + Hex("3F F0"), FrameFault::NotUi},
      {"I frame", dest + srcLast + Hex("00 F0") + "x", FrameFault::NotUi},
      {"other PID", dest + srcLast + Hex("03 CF") + "x", FrameFault::NotUi},
      {"331 bytes of address and information", dest + srcLast + uiHead + std::string(317, 'x'), FrameFault::TooLong},
      {"330 bytes", dest + srcLast + uiHead + std::string(316, 'x'), FrameFault::None},
      {"UI with the poll bit", dest + srcLast + Hex("13 F0") + "x", FrameFault::None},
  };
  // The length limit counts addresses and information but not the control and PID bytes: 14 + 316
  // = 330 passes and 14 + 317 = 331 is too long. The control byte 13 is 03 with the poll bit set
  // and still counts as UI.
  for (const Row& r : rows) {
    UiFrame f;
    EXPECT_EQ(DecodeUiFrame(r.bytes, f), r.fault) << r.what;
  }
}

TEST(UiFrame, InformationIsCutAtItsFirstLineEnd) {
  const std::string head = Hex("B4 92 A0 40 40 40 E0 96 62 82 40 40 40 63 03 F0");
  FrameFault fault = FrameFault::None;
  EXPECT_EQ(FrameToLine(head + ">one\rK1A>ZIP:two", fault), "K1A-1>ZIP:>one");
  EXPECT_EQ(FrameToLine(head + ">one\nmore", fault), "K1A-1>ZIP:>one");
  EXPECT_EQ(FrameToLine(head + "\r\n", fault), "K1A-1>ZIP:");
  // A zero byte is no line end and goes through. The lengths are given because a plain literal
  // would stop at it.
  EXPECT_EQ(FrameToLine(head + std::string("a\0b", 3), fault), std::string("K1A-1>ZIP:a\0b", 13));
}

TEST(KissFrame, FendAndFescInsideDataAreEscaped) {
  // The literal is split after its hex escapes, since the B and C that follow would otherwise be
  // read as more hex digits. Inside data C0 goes out as DB DC and DB as DB DD.
  EXPECT_EQ(KissFrame(0,
                      "A\xC0"
                      "B\xDB"
                      "C"),
            Hex("C0 00 41 DB DC 42 DB DD 43 C0"));
  EXPECT_EQ(KissFrame(kiss::TxDelay, "\x1E"), Hex("C0 01 1E C0"));
  EXPECT_EQ(KissFrame(0, ""), Hex("C0 00 C0"));
  // TFEND and TFESC alone are plain data.
  EXPECT_EQ(KissFrame(0, "\xDC\xDD"), Hex("C0 00 DC DD C0"));
}

TEST(KissDeframer, StreamsBecomeFramesAndFaultsAreCounted) {
  struct Row {
    const char* what;
    const char* stream;
    std::vector<std::string> frames;
    // The first three counts are frames, garbage and commands; the loop below compares just these.
    KissCounts counts;
  } rows[] = {
      {"one frame", "C0 00 41 42 C0", {"AB"}, {1, 0, 0, 0, 0}},
      {"escapes undone", "C0 00 DB DC DB DD C0", {"\xC0\xDB"}, {1, 0, 0, 0, 0}},
      {"garbage before the first FEND", "41 42 43 C0 00 44 C0", {"D"}, {1, 1, 0, 0, 0}},
      {"back-to-back FENDs are no frame", "C0 C0 C0 00 44 C0 C0 C0", {"D"}, {1, 0, 0, 0, 0}},
      {"a shared FEND between frames", "C0 00 41 C0 00 42 C0", {"A", "B"}, {2, 0, 0, 0, 0}},
      {"FESC before a plain byte", "C0 00 DB 41 C0 00 42 C0", {"B"}, {1, 1, 0, 0, 0}},
      {"FESC before the closing FEND", "C0 00 41 DB C0", {}, {0, 1, 0, 0, 0}},
      {"a TNC's command frame", "C0 01 1E C0 C0 06 00 C0", {}, {0, 0, 2, 0, 0}},
      {"data of another port", "C0 10 41 C0", {}, {0, 0, 1, 0, 0}},
      {"the return command", "C0 FF C0", {}, {0, 0, 1, 0, 0}},
      {"garbage between frames", "C0 00 41 C0 6A 75 6E 6B C0", {"A"}, {1, 1, 0, 0, 0}},
      {"unfinished frame waits", "C0 00 41", {}, {0, 0, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    // Feeds the same stream once whole and once byte by byte. Both must give the same frames, so a
    // frame or an escape may be split at any point between two Feed calls.
    KissDeframer whole(332), bytewise(332);
    const std::string stream = Hex(r.stream);
    EXPECT_EQ(whole.Feed(stream), r.frames) << r.what;
    std::vector<std::string> pieces;
    for (char c : stream)
      for (auto& f : bytewise.Feed(std::string(1, c))) pieces.push_back(f);
    EXPECT_EQ(pieces, r.frames) << r.what << " (byte by byte)";
    const KissCounts& c = whole.counts();
    EXPECT_EQ(c.frames, r.counts.frames) << r.what;
    EXPECT_EQ(c.garbage, r.counts.garbage) << r.what;
    EXPECT_EQ(c.commands, r.counts.commands) << r.what;
  }
}

TEST(KissDeframer, OverLongFramesAndPortLossAreDroppedAndCounted) {
  KissDeframer d(332);
  // The zero type byte is added as a character, because in a literal it would end the string. It
  // does not count towards the 332 bytes allowed.
  const std::string fits = std::string(1, '\xC0') + '\0' + std::string(332, 'x') + '\xC0';
  const std::string tooLong = std::string(1, '\xC0') + '\0' + std::string(333, 'x') + '\xC0';
  EXPECT_EQ(d.Feed(fits).size(), 1u);
  // The C0 that closes the dropped frame also opens the next one, so the short frame right behind
  // it is not lost.
  EXPECT_TRUE(d.Feed(tooLong + Hex("00 41 C0")) == std::vector<std::string>{"A"});
  EXPECT_EQ(d.counts().overLong, 1);

  EXPECT_TRUE(d.Feed(Hex("C0 00 41 42")).empty());
  // Drops the half-received frame, so its 41 42 must not turn up in front of what arrives later.
  d.Cut();
  EXPECT_EQ(d.counts().cut, 1);
  // After the loss the stream is out of step until the next FEND.
  EXPECT_TRUE(d.Feed(Hex("43 C0 00 44 C0")) == std::vector<std::string>{"D"});
  EXPECT_EQ(d.counts().garbage, 1);
}

}  // namespace
}  // namespace zorp
