/*
 * Raw receiver lines go through DoRcvPkt, and the tests check what each one leaves behind: a
 * label, a route, a station row with its path, screen text, or nothing when a filter rejects it.
 * Smaller groups call the bottom line, view ring, page update and header parser directly. State
 * persists between lines on one rig, above all the memory of the last packet. Tests that repeat a
 * line therefore advance the clock, clear LastCall or expect "DUP:". Columns count from 1 in the
 * program's text helpers and from 0 in substr.
 */
#include "decode/reception.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/prompts.h"
#include "base/station_table.h"
#include "base/text.h"
#include "decode/parsepak.h"
#include "decode/view_command.h"
#include "decode/view_ring.h"
#include "test_rig.h"

namespace zorp {
namespace {

// Padded to nine characters, the width of the call column at the start of a station row.
const std::string Own = "N1OWNR   ";

// A rig whose row 0 holds the own station, with its symbol "-" in column 37. Row 0 is not included
// in StnCount, so a fresh rig counts 0 stations.
struct RxRig : test::Rig {
  RxRig() { z.stn.Line(0) = Line80(Own + " @221930z4903.50N/07201.75W-Home"); }
  void Rx(const std::string& line) { DoRcvPkt(z, line); }
  // The row of a call, or -1.
  int Row(const std::string& call) {
    // The table is searched by the padded nine-character call and the answer is left in CurStn, so
    // asking for a row or path also moves the current station.
    FindStation(z, PadTo(call, 9));
    return z.stn.CurStn;
  }
  std::string Path(const std::string& call) {
    const int row = Row(call);
    // Row 0 yields "" like an unknown call, because the own station is not a heard one.
    return row > 0 ? z.stn.Path(row) : "";
  }
  std::string BottomRow() { return z.io.screen().RowText(z.ui.ScreenRows); }
};

// One received line and what it must leave. The first character of a path is "*" for a station
// heard directly and blank when a star follows the source call; a star belonging to the source
// call itself, as in "NOCALL-1*", still counts as direct.
struct LineCase {
  const char* line;
  const char* label;
  const char* call;  // row created for it, "" for none
  const char* dest;  // DestCall, "" when the header was not read that far
  const char* path;  // StnPath of the row, "" when none is written
};

// The default receiver: recognised destinations only, no path limit beyond the configured 27. The label
// is the last one the line earned: a decoder relabels what reception added ("Pos:", "New:").
const LineCase kLines[] = {
    {"N0CALL>ZRP830,WIDE*:!4903.50N/07201.75W-Test", "Pos:", "N0CALL", "ZRP830   ", " N0CALL>ZRP830,WIDE*:"},
    {"N0CALL>ZORP:>status", "New:", "N0CALL", "ZORP     ", "*N0CALL>ZORP:"},
    {"N0CALL>ZORP-3,WIDE:>ssid cut", "New:", "N0CALL", "ZORP     ", "*N0CALL>ZORP-3,WIDE:"},
    {"N0CALL>BEACON,WIDE:>long dest", "New:", "N0CALL", "BEACON   ", "*N0CALL>BEACON,WIDE:"},
    {"NOCALL-1*>ZORP:>starred source", "New:", "NOCALL-1", "ZORP     ", "*NOCALL-1*>ZORP:"},
    {"N0CALL-15>ZORP,RELAY*,WIDE:=4903.50N/07201.75W-", "Pos:", "N0CALL-15", "ZORP     ",
     " N0CALL-15>ZORP,RELAY*,WIDE:"},
    {"p1 N0CALL>ZORP:>port prefix", "New:", "N0CALL", "ZORP     ", "*N0CALL>ZORP:"},
    {"\x01\x7f#n0CALL>ZORP:>junk and lower case dropped", "New:", "0CALL", "ZORP     ", "*0CALL>ZORP:"},
    {"N0CALL>T2SP0W:`c51l!3[/]\"4-}", "New:", "N0CALL", "T2SP0W   ", "*N0CALL>T2SP0W:"},
    {"N0CALL>T2SP0W:'c51l!3[/]\"4-}", "New:", "N0CALL", "T2SP0W   ", "*N0CALL>T2SP0W:"},
    {"N0CALL>T2SP0W:\x1d"
     "c51l!3[/]\"4-}",
     "New:", "N0CALL", "T2SP0W   ", "*N0CALL>T2SP0W:"},
    {"N0CALL>ZORP:=4903.50N>07201.75W-", "Pos:", "N0CALL", "ZORP     ", "*N0CALL>ZORP:"},
    {"AB>ZORP:=4903.50N/07201.75W-", "No>:", "", "", ""},
    {"ABCDEFGHIJK>ZORP:=4903.50N/07201.75W-", "No>:", "", "", ""},
    {"N0CALL ZORP:=no arrow at all", "No>:", "", "", ""},
    {"N0CALL>ZORP no colon at all", "Hdr?", "", "", ""},
    {"N0CALL>ZORP:ab", "Hdr?", "", "", ""},
    {"N0CALL>DGPS:1234567890123456789.0", "New:", "N0CALL", "DGPS     ", "*N0CALL>DGPS:"},
    {"N1OWNR>ZORP,WIDE*:>my own packet", "My:", "", "", ""},
    {"*** CONNECTED to N0CALL", "Hrd:", "", "", ""},
};

TEST(Reception, LineTable) {
  for (const LineCase& k : kLines) {
    SCOPED_TRACE(k.line);
    // A new rig for each line keeps the duplicate memory out of play and lets the station count be
    // checked as exactly 1 or 0.
    RxRig r;
    r.Rx(k.line);
    EXPECT_EQ(r.z.rx.UpdateLabel, k.label);
    const std::string l = k.line;
    if (l.find(">T2SP0W:") != std::string::npos) {
      // The first information character selects the tag: a backquote gives "Mic-E", an apostrophe
      // "Old-E", and the remaining form, byte 1D, "Mic-b".
      const char form = l[l.find(':') + 1];
      EXPECT_EQ(r.z.rx.DeviceTag, form == '`' ? "Mic-E" : form == '\'' ? "Old-E" : "Mic-b");
    }
    // A ">" between latitude and longitude, where the symbol table character normally stands,
    // marks this device.
    if (std::string(k.line).find("=4903.50N>") != std::string::npos) {
      EXPECT_EQ(r.z.rx.DeviceTag, "TH-D7");
      EXPECT_TRUE(r.z.rx.MicEFlag);
    }
    if (*k.dest) {
      EXPECT_EQ(r.z.rx.DestCall, k.dest);
    }
    if (*k.call) {
      ASSERT_GT(r.Row(k.call), 0);
      EXPECT_EQ(r.z.stn.StnCount, 1);
      // A stored path is 50 characters: the mark, then up to 49 of the header, padded with blanks.
      EXPECT_EQ(r.Path(k.call), PadTo(k.path, 50));
    } else {
      EXPECT_EQ(r.z.stn.StnCount, 0);
    }
  }
}

TEST(Reception, DgpsWithoutPointIsNotDecoded) {
  RxRig r;
  r.z.set.OtherBcnsFilter = -1;
  // The same kind of line with a "." in its data is decoded as a new station in the table above;
  // without one only the notice appears.
  r.Rx("N0CALL>DGPS:1234567890123456789012");
  EXPECT_EQ(r.z.rx.UpdateLabel, "DGPS");
  EXPECT_EQ(r.z.stn.StnCount, 0);
  EXPECT_EQ(r.z.io.screen().RowText(1).substr(60, 19), "DGPS ACTIVE ON FREQ");
}

TEST(Reception, AeaTncDestinationFollowsTheLastArrow) {
  RxRig r;
  r.z.set.TNCtype = -1;
  // In this TNC order the digipeaters come first and each address follows its own ">", so the
  // destination is the last one before the colon.
  r.Rx("N0CALL>RELAY>WIDE>ZORP:>aea order");
  EXPECT_EQ(r.z.rx.DestCall, "ZORP     ");
  EXPECT_GT(r.Row("N0CALL"), 0);
}

TEST(Reception, RelayedPacketIsUnwrapped) {
  RxRig r;
  r.Rx("NOCALL-2>ZORP,WIDE:}NOCALL-3>ZORP,TCPIP*:>status");
  // The relaying station gets no row; only the sender inside the wrapper does.
  EXPECT_EQ(r.Row("NOCALL-2"), -1);
  ASSERT_GT(r.Row("NOCALL-3"), 0);
  // The inner header comes first and its colon becomes a comma, followed by the header of the
  // station that relayed it. The star of TCPIP* makes the mark blank.
  EXPECT_EQ(r.Path("NOCALL-3"), PadTo(" NOCALL-3>ZORP,TCPIP*,NOCALL-2>ZORP,WIDE:", 50));
  EXPECT_EQ(r.z.rx.Route, RxRoute::Report);
}

TEST(Reception, RelayedTwiceIsUnwrappedTwice) {
  RxRig r;
  r.Rx("A1AA>ZORP:}B2BB>ZORP,GATE:}C3CC>ZORP,TCPIP*:>deep");
  ASSERT_GT(r.Row("C3CC"), 0);
  // Unwrapping repeats until no wrapper is left, so the path runs from the innermost sender
  // outwards: C3CC, B2BB, A1AA.
  EXPECT_EQ(r.Path("C3CC"), PadTo(" C3CC>ZORP,TCPIP*,B2BB>ZORP,GATE,A1AA>ZORP:", 50));
}

TEST(Reception, RelayedWithoutInnerColonIsDecodedUnchanged) {
  RxRig r;
  // Without a colon the inner header has no end, so the line stays whole and belongs to the outer
  // sender.
  r.Rx("NOCALL-2>ZORP,WIDE:}NOCALL-3>ZORP,TCPIP*");
  EXPECT_EQ(r.Row("NOCALL-3"), -1);
  ASSERT_GT(r.Row("NOCALL-2"), 0);
  // The first "*" of the line, at the end, lies after the source call.
  EXPECT_EQ(r.Path("NOCALL-2"), PadTo(" NOCALL-2>ZORP,WIDE:", 50));
}

TEST(Reception, HeardDirectlyMarkIsNeverCleared) {
  RxRig r;
  r.Rx("N0CALL>ZORP:>direct");
  EXPECT_EQ(r.Path("N0CALL"), PadTo("*N0CALL>ZORP:", 50));
  r.Rx("N0CALL>ZORP,RELAY*,WIDE*,LONGERPATH:=later via digis");
  // The stars in this header would give a blank mark on a new row, but the "*" earned by the first
  // packet is kept.
  EXPECT_EQ(r.Path("N0CALL"), PadTo("*N0CALL>ZORP,RELAY*,WIDE*,LONGERPATH:", 50));
  r.Rx("N0CALL>ZORP,RELAY*:>shorter again");
  // The shorter header leaves no trace of the longer one.
  EXPECT_EQ(r.Path("N0CALL"), PadTo("*N0CALL>ZORP,RELAY*:", 50));
}

TEST(Reception, PathIsCutAt49Characters) {
  RxRig r;
  // The header is 54 characters with its colon, so the last five are lost: 49 remain beside the
  // mark.
  r.Rx("N0CALL>ZORP,DIGIA,DIGIB,DIGIC,DIGID,DIGIE,DIGIF,DIGIG:>xyz");
  const std::string p = r.Path("N0CALL");
  EXPECT_EQ(p.size(), 50u);
  EXPECT_EQ(p, "*" + Left("N0CALL>ZORP,DIGIA,DIGIB,DIGIC,DIGID,DIGIE,DIGIF,DIGIG:", 49));
}

TEST(Reception, DuplicatesWithinTenSeconds) {
  RxRig r;
  const std::string line = "N0CALL>ZORP:>same status";
  r.Rx(line);
  EXPECT_EQ(r.z.rx.UpdateLabel, "New:");
  r.platform.virtualClock().Advance(5);
  r.Rx(line);
  EXPECT_EQ(r.z.rx.UpdateLabel, "DUP:");
  // 16 seconds after the accepted copy and 11 after the rejected one, so the repeat is past the
  // ten-second limit counted from either.
  r.platform.virtualClock().Advance(11);
  r.Rx(line);
  EXPECT_NE(r.z.rx.UpdateLabel, "DUP:");
  // The memory restarted with the accepted copy.
  r.Rx(line);
  EXPECT_EQ(r.z.rx.UpdateLabel, "DUP:");
}

TEST(Reception, DuplicateMemoryHoldsOnePacket) {
  RxRig r;
  r.Rx("N0CALL>ZORP:>status");
  // This packet displaces the status from the memory, so the status is accepted again although no
  // time has passed.
  r.Rx("N0CALL>ZORP:=4903.50N/07201.75W-");
  r.Rx("N0CALL>ZORP:>status");
  EXPECT_NE(r.z.rx.UpdateLabel, "DUP:");
  // The same text from another call is not a duplicate either.
  r.Rx("K1ABC>ZORP:>status");
  EXPECT_NE(r.z.rx.UpdateLabel, "DUP:");
}

TEST(Reception, MessagesAndObjectsAreNeverDuplicates) {
  for (const char* line : {"N0CALL>ZORP::N1OWNR   :hello{1", "N0CALL>ZORP:;LEADER   *111111z4903.50N/07201.75W-"}) {
    SCOPED_TRACE(line);
    RxRig r;
    r.Rx(line);
    // Repeated at the same clock time, which would earn "DUP:" for a status or position.
    r.Rx(line);
    EXPECT_NE(r.z.rx.UpdateLabel, "DUP:");
    EXPECT_NE(r.z.rx.Route, RxRoute::Rejected);
  }
}

TEST(Reception, KillOfAnUnknownStationCreatesNothing) {
  RxRig r;
  r.Rx("N0CALL>ZORP:-111111z4903.50N/07201.75W-");
  EXPECT_EQ(r.z.rx.UpdateLabel, "Kll:");
  EXPECT_EQ(r.z.stn.StnCount, 0);
  r.Rx("N0CALL>ZORP:>now known");
  // The same kill now has a row to act on. It goes on to the decoder as a report, and the row
  // remains in the count.
  r.Rx("N0CALL>ZORP:-111111z4903.50N/07201.75W-");
  EXPECT_EQ(r.z.rx.Route, RxRoute::Report);
  EXPECT_EQ(r.z.stn.StnCount, 1);
}

TEST(Reception, MicETelemetryGoesToTheTrafficListOnce) {
  RxRig r;
  const std::string line = "N0CALL>S32U6T,WIDE1-1:`dINoXt>/'0A1B2C3DFFrest";
  r.Rx(line);
  EXPECT_EQ(r.z.rx.DeviceTag, "Mic-E");
  EXPECT_EQ(r.z.rx.MicEStatus, ">Mic-E: rest");
  ASSERT_EQ(r.z.stn.TrafficCount, 2);  // the telemetry, then the status text it carried
  // The five hex pairs after the apostrophe are written in decimal: 0A = 10, 1B = 27, 2C = 44, 3D
  // = 61, FF = 255. The text behind them becomes the status.
  EXPECT_EQ(RTrim(r.z.stn.TrafficList[1]), "N0CALL    " + r.z.stn.LocalStamp7 + "T#MIC,010,027,044,061,255");
  // The same telemetry while it is still the newest traffic row adds nothing.
  r.z.stn.TrafficCount = 1;
  r.platform.virtualClock().Advance(11);  // past the duplicate memory
  r.Rx(line);
  EXPECT_EQ(r.z.stn.TrafficCount, 1);  // neither the telemetry nor the unchanged status
}

TEST(Reception, SpclDestinationMarksTheRow) {
  RxRig r;
  r.Rx("N0CALL>SPCL:>special");
  const int row = r.Row("N0CALL");
  ASSERT_GT(row, 0);
  // Column 10 is the one right after the nine-character call.
  EXPECT_EQ(At(r.z.stn.Line(row), 10), 'S');
}

TEST(Reception, EveryAcceptedPacketCountsInTheHour) {
  RxRig r;
  r.Rx("N0CALL>ZORP:>one");
  r.Rx("N0CALL>ZORP:=4903.50N/07201.75W-");
  r.Rx("N0CALL>ZORP:=4903.50N/07201.75W-");  // a duplicate is not counted
  const int row = r.Row("N0CALL");
  // The hourly count is kept as a character above blank, so two accepted packets give the code 32
  // + 2 = 34.
  EXPECT_EQ(r.z.stn.Hist(row)[0], static_cast<char>(' ' + 2));
}

struct FilterCase {
  const char* line;
  bool accepted;
};

void ExpectFilter(RxRig& r, const FilterCase& k) {
  SCOPED_TRACE(k.line);
  // Clears the duplicate memory so that only the filters can reject the line.
  r.z.rx.LastCall.clear();
  const int before = r.z.stn.StnCount;
  r.Rx(k.line);
  // The route is tested, not the label, because decoders replace the label once a packet is
  // accepted.
  EXPECT_EQ(r.z.rx.Route != RxRoute::Rejected, k.accepted) << r.z.rx.UpdateLabel;
  if (!k.accepted) {
    EXPECT_EQ(r.z.stn.StnCount, before);
  }
}

// The "Other/BCNS" filter is on by default.
TEST(Reception, ZorpOnlyAcceptsKnownClasses) {
  RxRig r;
  for (const FilterCase& k :
       {FilterCase{"N0CALL>ZORP:>zo", true}, FilterCase{"K1ABC>BEACON:>be", true},
        FilterCase{"K2ABC>ZRP830:>own destination", true}, FilterCase{"K3ABC>WX:>wx", true},
        FilterCase{"K4ABC>NOCALL:>no", false}, FilterCase{"K5ABC>NOCALL:]grid form is accepted", true},
        FilterCase{"K6ABC>T2SP0W:`c51l!3[/]\"4-}", true}})
    ExpectFilter(r, k);
  // Sent again outside the loop to read its label; the packet accepted in between has replaced the
  // memory, so it cannot come out as "DUP:".
  r.Rx("K4ABC>NOCALL:>no");
  EXPECT_EQ(r.z.rx.UpdateLabel, "To?");
}

TEST(Reception, ShortFormatsAcceptEverything) {
  RxRig r;
  r.z.set.OtherBcnsFilter = -1;
  r.z.set.SpaceMode = -1;
  ExpectFilter(r, {"K4ABC>NOCALL:>no class but space mode", true});
  // Space mode goes off first, so the second packet is accepted on the strength of meteor scatter
  // alone.
  r.z.set.SpaceMode = 0;
  r.z.rx.MeteorScatter = true;
  ExpectFilter(r, {"K5ABC>NOCALL:>no class but meteor scatter", true});
}

TEST(Reception, SpecialOnly) {
  RxRig r;
  r.z.set.OtherBcnsFilter = -1;
  // With this on, a packet passes for an SPCL destination, a message to the own call, or an
  // upper-case "ACK" at the start of the message, with or without an extra colon. Lower-case
  // "ack1" to another station does not pass.
  r.z.rx.SpecialOnly = true;
  for (const FilterCase& k :
       {FilterCase{"N0CALL>SPCL:>sp", true}, FilterCase{"K1ABC>ZORP:>not special", false},
        FilterCase{"K2ABC>ZORP::N1OWNR   :to me", true}, FilterCase{"K3ABC>ZORP::K9XYZ    :ack1", false},
        FilterCase{"K4ABC>ZORP::K9XYZ    :ACK1", true}, FilterCase{"K5ABC>ZORP::K9XYZ    ::ACK7", true}})
    ExpectFilter(r, k);
}

TEST(Reception, NetFilter) {
  RxRig r;
  r.z.set.OtherBcnsFilter = -1;
  // The text selects destinations such as NETA; GPS destinations pass whatever it holds.
  r.z.rx.NetFilter = "NET";
  for (const FilterCase& k : {FilterCase{"N0CALL>NETA:>net", true}, FilterCase{"K1ABC>ZORP:>other", false},
                              FilterCase{"K2ABC>GPSLJ:>gps always", true}})
    ExpectFilter(r, k);
}

TEST(Reception, FiltersNeedZorpOnly) {
  RxRig r;
  // Both filters set below reject a packet like this one in the tests above. With the ZORP-only
  // switch at 0 neither of them is applied.
  r.z.set.OtherBcnsFilter = 0;
  r.z.rx.SpecialOnly = true;
  r.z.rx.NetFilter = "NET";
  ExpectFilter(r, {"K1ABC>ZORP:>accepted with the ZORP-only filter off", true});
}

TEST(Reception, GameModeCountsTheOtherMove) {
  RxRig r;
  r.z.rx.GameMode = true;
  // The own move number is only displayed; the other side's 12 is read from the packet into
  // HisMove.
  r.z.rx.MyMove = 3;
  ExpectFilter(r, {"K1ABC>ZORP:>not a game", false});
  // The own report of a fixed station: "=", position and symbol, course/speed, "Move #" at column 45.
  ExpectFilter(r, {"K2ABC>GAME:=4903.50N/07201.75W-       Move # 12", true});
  EXPECT_EQ(r.z.rx.HisMove, 12);
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(2).substr(53)), "My Move # 3    His # 12");
}

TEST(Reception, PathLimit) {
  RxRig r;
  r.z.set.PathLimit = 20;
  const std::string far = "N0CALL>ZORP,DIGIA,DIGIB,DIGIC,DIGID,DIGIE*:>far";  // first "*" 35 past g
  // The star stands in column 42, beyond 6 for the call plus 8 plus the limit of 20, which makes
  // 34. In the near packet it stands in column 18.
  ASSERT_GT(Instr(far, "*"), 6 + 8 + 20);
  r.Rx(far);
  EXPECT_EQ(r.z.rx.UpdateLabel, ">>>*");
  EXPECT_EQ(r.z.stn.StnCount, 0);
  r.Rx("N0CALL>ZORP,DIGIA*,DIGIB:>near");
  EXPECT_EQ(r.z.stn.StnCount, 1);
  // 0 switches the limit off rather than allowing no path at all.
  r.z.set.PathLimit = 0;
  r.Rx("K1ABC>ZORP,DIGIA,DIGIB,DIGIC,DIGID,DIGIE*:>no limit");
  EXPECT_EQ(r.z.stn.StnCount, 2);
}

TEST(Reception, GateFilter) {
  RxRig r;
  r.z.set.HFgate = -1;
  r.Rx("N0CALL>ZORP,IGATE*:>via a gate");
  EXPECT_EQ(r.z.rx.UpdateLabel, "GFL*");
  EXPECT_EQ(r.z.stn.StnCount, 0);
  r.z.set.HFgate = 0;
  // The identical line is accepted at the same clock time, so a copy rejected by the gate filter
  // does not enter the duplicate memory.
  r.Rx("N0CALL>ZORP,IGATE*:>via a gate");
  EXPECT_EQ(r.z.stn.StnCount, 1);
}

TEST(Reception, LongLine) {
  RxRig r;
  const std::string head = "N0CALL>ZORP:>";
  r.Rx(head + std::string(166 - head.size(), 'x'));
  EXPECT_EQ(r.z.rx.UpdateLabel, "Long");
  EXPECT_EQ(r.z.stn.StnCount, 0);
  // 165 characters is the longest line accepted; the one above is a single character longer.
  r.Rx(head + std::string(165 - head.size(), 'x'));
  EXPECT_EQ(r.z.stn.StnCount, 1);
}

// An information field and whether it is routed as a message. The standard form is a colon, nine
// addressee characters and a colon. The old form lacks the first colon, and so needs a blank, a
// dash or "BLN" in the addressee to be told from ordinary text.
struct MessageCase {
  const char* info;
  bool message;
};

TEST(Reception, MessageForms) {
  const MessageCase cases[] = {
      {":N1OWNR   :standard form{12", true},      {":BLN1     :standard bulletin", true},
      {"N1OWNR   :old form, blank padded", true}, {"N0CALL-15:old form with an SSID", true},
      {"BLNABCDEF:old bulletin", true},           {"ABCDEFGHI:nine letters, no blank, no dash", false},
      {":N1OWNR:short addressee", false},         {"=4903.50N/07201.75W-", false},
      {">status: with a colon", false},
  };
  for (const MessageCase& k : cases) {
    SCOPED_TRACE(k.info);
    RxRig r;
    r.Rx(std::string("N0CALL>ZORP:") + k.info);
    EXPECT_EQ(r.z.rx.Route, k.message ? RxRoute::Message : RxRoute::Report);
    EXPECT_GT(r.Row("N0CALL"), 0);  // a message records the path like any packet
    // 13 characters are the mark and the 12 of "N0CALL>ZORP:".
    EXPECT_EQ(Left(r.Path("N0CALL"), 13), "*N0CALL>ZORP:");
  }
}

TEST(Reception, UnderscoreInTenthPlaceSkipsThePathRecord) {
  RxRig r;
  // Counted from the type character: ";" is 1, LEADER fills 2 to 7 and the underscores 8 to 10.
  // The row is still created, but its path stays blank.
  r.Rx("N0CALL>ZORP:;LEADER___*111111z4903.50N/07201.75W-");  // 10th character "_"
  ASSERT_GT(r.Row("N0CALL"), 0);
  EXPECT_EQ(r.Path("N0CALL"), std::string(50, ' '));
  r.Rx("N0CALL>ZORP:;LEADER   _111111z4903.50N/07201.75W-");  // 11th: the path is recorded
  EXPECT_EQ(r.Path("N0CALL"), PadTo("*N0CALL>ZORP:", 50));
}

TEST(Reception, OwnPacketDigipeatedInSpaceMode) {
  RxRig r;
  r.platform.virtualClock().Advance(100);
  r.Rx("N1OWNR>ZORP,WIDE:>not yet digipeated");
  EXPECT_EQ(r.z.rx.UpdateLabel, "My:");
  EXPECT_FALSE(r.z.rx.Digipeated);
  // The time of hearing an own packet is noted even when it was not digipeated.
  EXPECT_GT(r.z.rx.OwnHeardTime, 0);
  r.z.set.SpaceMode = -1;
  r.Rx("N1OWNR>ZORP,N0ORBT*:>via the station");
  EXPECT_TRUE(r.z.rx.Digipeated);
  const double now = r.z.io.clock().Timer();
  EXPECT_DOUBLE_EQ(r.z.rx.DigipeatedTime, now);
  EXPECT_GT(r.z.sched.PosDue, now);
  // Success puts the next position and the next status off to the same later time.
  EXPECT_DOUBLE_EQ(r.z.sched.PosDue, r.z.sched.StatusDue);
  EXPECT_EQ(Left(r.z.io.screen().RowText(r.z.ui.ScreenRows - 2), 12), " CONGRATS!!!");
  EXPECT_EQ(r.z.stn.StnCount, 0);
}

TEST(Reception, OwnGpsDataAsMyDollar) {
  RxRig r;
  r.z.set.GpsSource = 99;
  r.Rx("N1OWNR>GPS:$GPRMC,123456,A,4903.50,N,07201.75,W,000.0,000.0,221226,,*1A");
  // Own packets normally earn "My:"; one that carries a "$" sentence is labelled apart.
  EXPECT_EQ(r.z.rx.UpdateLabel, "MY$");
}

TEST(Reception, SpaceStationHeard) {
  RxRig r;
  // Keeps the clock away from 0, the value SpaceHeardTime has while nothing was heard.
  r.platform.virtualClock().Advance(50);
  r.Rx("R0MIR>ZORP:>hello from orbit");
  EXPECT_EQ(r.z.rx.SpaceHeardTime, 0);
  r.z.set.SpaceMode = -1;
  // The same line follows at the same time, so without this it would be dropped as a duplicate
  // before space mode could matter.
  r.z.rx.LastCall.clear();
  r.Rx("R0MIR>ZORP:>hello from orbit");
  EXPECT_DOUBLE_EQ(r.z.rx.SpaceHeardTime, r.z.io.clock().Timer());
}

TEST(Reception, QueriesAndAlerts) {
  RxRig r;
  r.platform.virtualClock().Advance(60);
  r.Rx("N0CALL>ZORP:?ZORP? 40.0,-75.0,100");
  EXPECT_EQ(r.z.rx.Route, RxRoute::Query);
  r.Rx("K1ABC>ZORP:?zorp?");
  EXPECT_EQ(r.z.rx.Route, RxRoute::Query);

  r.Rx("K2ABC>ZORP:?WX? anyone");
  EXPECT_EQ(r.z.rx.Route, RxRoute::Report);  // the own station is no weather station
  // Column 37 of row 0 is the own symbol; "_" makes the own station a weather station, and only
  // then is the weather query answered.
  SetMid(r.z.stn.Line(0), 37, "_");
  // Starts from 0 so that the check below can only pass if the query scheduled a beacon between
  // now and 30 seconds ahead.
  r.z.sched.PosDue = 0;
  r.Rx("K3ABC>ZORP:?WX? anyone");
  EXPECT_EQ(r.z.rx.Route, RxRoute::WxQuery);
  const double now = r.z.io.clock().Timer();
  EXPECT_GE(r.z.sched.PosDue, now);
  EXPECT_LE(r.z.sched.PosDue, now + 30);

  // The prefix alone selects the route; "1234" is not a complete command.
  r.Rx("K4ABC>ZORP:ZORPM>1234");
  EXPECT_EQ(r.z.rx.Route, RxRoute::NetMinimize);

  const size_t tones = r.platform.tones().size();
  r.Rx("K5ABC>ZORP:Ping! CQ");
  EXPECT_EQ(r.z.rx.Route, RxRoute::CqAlert);
  EXPECT_GT(r.platform.tones().size(), tones);
  r.platform.virtualClock().Advance(5);
  r.Rx("K6ABC>ZORP:?CQ? again");
  EXPECT_EQ(r.z.rx.Route, RxRoute::Report);  // within 10 s of the last alert
  // 11 seconds after the alert but only 6 after the refused call, so a refused call does not
  // restart the ten-second pause.
  r.platform.virtualClock().Advance(6);
  r.Rx("K7ABC>ZORP:?CQ? later");
  EXPECT_EQ(r.z.rx.Route, RxRoute::CqAlert);
}

TEST(Reception, RawWeatherRecords) {
  const struct {
    std::string info;
    bool weather;
  } cases[] = {
      {"#" + std::string(13, '1'), true},    {"*" + std::string(13, '1'), true},
      {"#" + std::string(14, '1'), false},   {"!!" + std::string(40, '0'), true},
      {"!!" + std::string(44, '0'), true},   {"!!" + std::string(48, '0'), true},
      {"!!" + std::string(41, '0'), false},  {"$ULT" + std::string(45, '0'), true},
      {"$ULT" + std::string(49, '0'), true}, {"$ULT" + std::string(53, '0'), true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.info);
    RxRig r;
    // A record is recognised by its prefix and exact total length: 14 for "#" or "*", 42, 46 or 50
    // for "!!", and 49, 53 or 57 for "$ULT". The refused ones here are 15 and 43 long. Either way
    // the sender gets a row.
    r.Rx("N0CALL>ZORP:" + k.info);
    EXPECT_EQ(r.z.rx.Route == RxRoute::RawWeather, k.weather);
    EXPECT_GT(r.Row("N0CALL"), 0);
  }
}

TEST(Reception, ConnectNoticeGoesToTheTerminal) {
  RxRig r;
  r.Rx("*** CONNECTED to N0CALL");
  EXPECT_EQ(r.z.rx.Route, RxRoute::Connect);
  // With the screen off the same notice is rejected instead of opening the terminal.
  r.z.ui.ScreenOff = true;
  r.Rx("*** CONNECTED to N0CALL");
  EXPECT_EQ(r.z.rx.Route, RxRoute::Rejected);
}

TEST(Reception, NetMasterRelaysAirTraffic) {
  RxRig r;
  r.z.tnc.Port1 = r.platform.OpenPort("COM1:", 4800);
  r.Rx("N0CALL>AIR:hello net");
  EXPECT_TRUE(r.platform.channel(1).written.empty());
  r.z.set.NetMode = 1;
  r.Rx("K1ABC>AIR:hello net");
  ASSERT_EQ(r.platform.channel(1).written.size(), 1u);
  // The relayed copy is wrapped with "}", has its destination changed from AIR to ZIP, and ends in
  // a carriage return.
  EXPECT_EQ(r.platform.channel(1).written[0].second, "}K1ABC>ZIP:hello net\r");
}

TEST(Reception, OwnGpsInTheTncStream) {
  RxRig r;
  r.z.set.GpsSource = -1;
  // An impossible row, so that the 0 found afterwards must have been set by the sentence.
  r.z.stn.CurStn = -1;
  r.Rx("$GPRMC,123456,A,4903.50,N,07201.75,W,000.0,000.0,221226,,*1A");
  EXPECT_EQ(r.z.rx.Route, RxRoute::Nmea);
  EXPECT_EQ(r.z.stn.CurStn, 0);
  r.z.gps.LastFixTime = 5;  // a fix is pending: the sentence waits
  r.Rx("$GPRMC,123456,A,4903.50,N,07201.75,W,000.0,000.0,221226,,*1A");
  EXPECT_EQ(r.z.rx.Route, RxRoute::None);
  EXPECT_EQ(r.z.stn.StnCount, 0);
}

TEST(Reception, SecondLineStationVtg) {
  RxRig r;
  AddStation(r.z, "N9GPSR   ");
  // Names the row that receives bare sentences. Such a line has no header, so the path stays
  // blank.
  r.z.gps.NmeaStn = 1;
  r.z.stn.CurStn = -1;
  r.Rx("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48");
  EXPECT_EQ(r.z.rx.UpdateLabel, "LN2:");
  EXPECT_EQ(r.z.stn.CurStn, 1);
  EXPECT_EQ(r.Path("N9GPSR"), std::string(50, ' '));
}

TEST(Reception, DfBearingsInTheTncStream) {
  RxRig r;
  r.z.set.DfPortMode = 66;
  // Leaves a long silence before the first bearing, which is the condition for sending it at once.
  r.platform.virtualClock().Advance(1000);
  // A due time far ahead, so that a beacon brought forward shows as a changed value. It is set
  // again below for the same reason.
  r.z.sched.PosDue = 99999;
  r.Rx("%123 /8");
  EXPECT_EQ(r.z.rx.Route, RxRoute::DfBearing);
  EXPECT_EQ(r.z.rx.LastBearing, 123);
  EXPECT_TRUE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.stn.CurStn, 0);
  const double now = r.z.io.clock().Timer();
  EXPECT_DOUBLE_EQ(r.z.sched.PosDue, now);  // the first bearing for a long time goes out now
  r.z.rx.PositionReady = false;
  r.z.sched.PosDue = 99999;
  r.Rx(" %123 /8");
  EXPECT_FALSE(r.z.rx.PositionReady);  // the same bearing again
  r.Rx("%124 /8");
  EXPECT_TRUE(r.z.rx.PositionReady);
  EXPECT_DOUBLE_EQ(r.z.sched.PosDue, 99999);  // within the device period: no extra beacon
}

TEST(BottomLine, RawLineAndLabel) {
  RxRig r;
  r.Rx("N0CALL>ZORP:>status text");
  EXPECT_EQ(RTrim(r.BottomRow()), " New:N0CALL>ZORP:>status text");
}

TEST(BottomLine, NotWhileTheSharedPortListensToTheGps) {
  RxRig r;
  r.z.set.HSPmode = -1;
  r.z.tnc.HspReturn = 10;
  r.z.tnc.HspStart = 20;  // switched to the GPS after it last came back
  r.Rx("N0CALL>ZORP:>status text");
  // The label is still drawn; only the packet text is withheld while the start time is later than
  // the return time.
  EXPECT_EQ(RTrim(r.BottomRow()), " New:");
  r.z.tnc.HspReturn = 30;
  r.Rx("K1ABC>ZORP:>status text");
  EXPECT_EQ(RTrim(r.BottomRow()), " New:K1ABC>ZORP:>status text");
}

TEST(BottomLine, ShortLinesAreNotShown) {
  RxRig r;
  // Ten characters in all; not even a label is drawn for it.
  r.Rx("AB>CD:efgh");
  EXPECT_EQ(RTrim(r.BottomRow()), "");
}

TEST(BottomLine, JunkFilter) {
  RxRig r;
  r.z.set.JunkFilter = -1;
  r.Rx("N0CALL>ZORP:>bell\x07 inside");
  // The notice begins at column 6, behind the five characters of the label.
  EXPECT_EQ(Mid(r.BottomRow(), 6, 42), "Embedded Ctrl-Chars.  Packet not displayed");
}

TEST(BottomLine, SilentWhileSelectedViewOrDozing) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    RxRig r;
    // 0 is a real selection, the own station, so it silences the line like any other row.
    if (kind == 0) r.z.stn.SelectedStn = 0;
    if (kind == 1) r.z.ui.ScreenPage = Page::View;
    if (kind == 2) r.z.ui.ScreenOff = true;
    if (kind == 3) r.z.maps.BordersDisplay = r.z.maps.BordersAll = true;
    ShowBottomLine(r.z, 6, "some packet text");
    EXPECT_EQ(RTrim(r.BottomRow()), "");
  }
}

TEST(BottomLine, CutAtTheLastColumn) {
  RxRig r;
  ShowBottomLine(r.z, 6, std::string(100, 'x'));
  // Text from column 6 has room for 74 characters up to column 79; column 80 stays blank.
  EXPECT_EQ(r.BottomRow(), std::string(5, ' ') + std::string(74, 'x') + " ");
}

TEST(ViewRing, KeepsTheLastThirteenLines) {
  RxRig r;
  AddToViewRing(r.z, "ab");  // too short to keep
  EXPECT_EQ(r.z.rx.ViewRingNext, 0);
  for (int i = 1; i <= 15; ++i) AddToViewRing(r.z, "line " + std::to_string(i));
  EXPECT_EQ(r.z.rx.ViewRingNext, 2);
  EXPECT_EQ(r.z.rx.ViewRing[0], "line 14");
  EXPECT_EQ(r.z.rx.ViewRing[2], "line 3");
}

TEST(ViewRing, ViewCommandShowsOldestFirst) {
  RxRig r;
  for (int i = 1; i <= 14; ++i) AddToViewRing(r.z, "N0CALL>ZORP:>line " + std::to_string(i));
  // Queues the answer that ViewCommand will read: "p" shows whole packets, while "D" in the next
  // test selects data only.
  r.Keys("p");
  ViewCommand(r.z);
  EXPECT_EQ(r.z.ui.ScreenPage, Page::View);
  EXPECT_FALSE(r.z.rx.ViewData);
  const int rows = r.z.ui.ScreenRows;
  Framebuffer& fb = r.z.io.screen();
  // The header and 13 lines have scrolled up: the newest is just above the blank row ScreenRows - 1.
  EXPECT_EQ(RTrim(fb.RowText(rows - 2)), " N0CALL>ZORP:>line 14");
  EXPECT_EQ(RTrim(fb.RowText(rows - 14)), " N0CALL>ZORP:>line 2");
  EXPECT_EQ(RTrim(fb.RowText(rows - 15)), " *** LAST 12 packets in VIEW BUFFER:");
  EXPECT_EQ(fb.CellAt(rows - 15, 2).fg, 12);
}

TEST(ViewRing, NewLinesScrollOntoTheViewPage) {
  RxRig r;
  r.Keys("D");
  ViewCommand(r.z);
  EXPECT_TRUE(r.z.rx.ViewData);
  r.Rx("N0CALL>ZORP,WIDE1-1,WIDE2-2:>data only");
  const int rows = r.z.ui.ScreenRows;
  // The data view keeps nine characters of the header and continues from the colon, leaving out
  // the digipeaters.
  EXPECT_EQ(RTrim(r.z.io.screen().RowText(rows - 2)), "N0CALL>ZO:>data only");
  // The page changes without ViewCommand, so the next packet received has to notice it and reset
  // the flag.
  r.z.ui.ScreenPage = Page::Map;
  r.Rx("N0CALL>ZORP:>leaving clears the data view");
  EXPECT_FALSE(r.z.rx.ViewData);
}

TEST(MarkUpdate, RedrawsTheRowOnTheOpenPage) {
  RxRig r;
  for (const char* c : {"K1AAA", "K2BBB", "K3CCC"}) AddStation(r.z, PadTo(c, 9));
  r.z.ui.ScreenPage = Page::Positions;
  r.z.pages.StnFirst = 1;
  r.z.stn.CurStn = 3;
  MarkUpdate(r.z, r.z.stn.Line(3), " Pos");
  EXPECT_EQ(r.z.io.screen().RowText(8), r.z.stn.Line(3));
  r.z.pages.StnFirst = 30;  // the row is above the window
  // Wiped so that the copy drawn by the first call cannot hide a wrong redraw.
  r.z.io.screen().Cls();
  MarkUpdate(r.z, r.z.stn.Line(3), " Pos");
  for (int row = 1; row <= r.z.ui.ScreenRows; ++row) EXPECT_EQ(RTrim(r.z.io.screen().RowText(row)), "");
}

TEST(MarkUpdate, StatusSlotWhenNoPageShowsTheRow) {
  RxRig r;
  AddBeacon(r.z, "K1AAA    ", ">status");
  MarkUpdate(r.z, r.z.stn.BeaconList[1], " Bcn");
  Framebuffer& fb = r.z.io.screen();
  // The slot starts at column 61 of the top row: the label, a colon, then the start of the row.
  EXPECT_EQ(fb.RowText(1).substr(60), " Bcn:K1AAA     01000");
  EXPECT_EQ(fb.CellAt(1, 61).fg, 10);
  r.z.ui.ScreenPage = Page::View;
  fb.Cls();
  // On the view page even this slot is left alone, since it would overwrite the packets listed
  // there.
  MarkUpdate(r.z, r.z.stn.BeaconList[1], " Pos");
  EXPECT_EQ(RTrim(fb.RowText(1)), "");
}

TEST(Parsepak, SourceCallAndColon) {
  RxRig r;
  std::string line = "NOCALL-1*>ZORP,WIDE:>xyz";
  PacketHeader h;
  EXPECT_EQ(Parsepak(r.z, line, h), ZorpPacket);
  EXPECT_EQ(h.Call, "NOCALL-1");
  EXPECT_EQ(h.Call9, "NOCALL-1 ");
  // g is the column just before ">", here that of the star, while Call leaves the star out. The
  // colon follows at 20.
  EXPECT_EQ(h.g, 9);
  EXPECT_EQ(h.c, 20);
  EXPECT_EQ(line, "NOCALL-1*>ZORP,WIDE:>xyz");  // the "*" stays in the line
}

// Nothing a line holds may crash the receiver or read outside it.
TEST(Reception, AnyBytesAreSafe) {
  // A fixed seed, so a failing line comes up again on the next run.
  std::mt19937 rng(7);
  const std::string alphabet = "N0CALL>ZORP,WIDE*:}!=@;)_$%#`'\x1c\x1d?-: p1";
  RxRig r;
  // These switches open the special receive paths, so that random lines reach them as well.
  r.z.set.SpaceMode = -1;
  r.z.set.TNCtype = -1;
  r.z.set.DfPortMode = 66;
  r.z.set.GpsSource = -1;
  for (int i = 0; i < 20000; ++i) {
    std::string line(rng() % 180, ' ');
    // A quarter of the characters may be any byte; the rest are letters and marks the receiver
    // reacts to, which carries more lines past the header checks. Lengths run from 0 to 179,
    // beyond the 165 limit.
    for (char& ch : line) ch = (rng() % 4 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
    r.Rx(line);
  }
  const std::string real = "NOCALL-2>ZORP,WIDE:}NOCALL-3>ZORP,TCPIP*::N1OWNR   :hi{1";
  // Each cut of a relayed message, from the empty line to the whole, so that a line may end inside
  // any of its fields.
  for (size_t n = 0; n <= real.size(); ++n) r.Rx(real.substr(0, n));
  // Row 0 is the own station, which leaves one row less for heard ones.
  EXPECT_LE(r.z.stn.StnCount, DefaultStationRows - 1);
}

}  // namespace
}  // namespace zorp
