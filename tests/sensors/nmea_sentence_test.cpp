/*
 * Passes single sentences to ParseNmeaSentence and checks the 80-column station line it builds and
 * the state it leaves in the gps and rx fields. An RMC yields a finished line and sets
 * PositionReady; a GGA is parked in LastFixRecord until a VTG fills in its course and speed.
 * Altitude and heading sentences write straight into the station row. The helpers for fields, time
 * and symbol are tested by themselves, and the last test covers a serial port shared with the TNC.
 */
#include "sensors/nmea_sentence.h"

#include <gtest/gtest.h>

#include "base/station_table.h"
#include "base/text.h"
#include "test_rig.h"

namespace zorp {
namespace {

// Padded to nine characters, the width of the call field, because Parse compares it whole to tell
// the own station from others.
const std::string kOwn = "N0CALL   ";

struct NmeaRig : test::Rig {
  NmeaRig() {
    z.stn.Line(0) = Line80(kOwn + " @221930z4000.00N/07500.00W>Own station");
    z.stn.ZuluStamp = "221930z";
    z.stn.LocalStamp7 = "221430 ";
  }
  // Parses a sentence from the own GPS (s = 0) or from a packet; returns the station line produced.
  std::string Parse(const std::string& line, int s = 0, const std::string& call9 = kOwn) {
    // CurStn must name the row before parsing: 0 is the own station and 1 the sender of a packet.
    z.stn.CurStn = call9 == kOwn ? 0 : 1;
    // Cleared each time so that a test sees only what this one sentence did.
    z.rx.PositionReady = false;
    // The parser leaves its output alone when it rejects a sentence, so this marker still standing
    // means that no line was made.
    std::string out = "unchanged";
    ParseNmeaSentence(z, line, s, call9, out);
    return out;
  }
};

const std::string kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
const std::string kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

TEST(ParseNmeaSentence, OwnRmcMakesAStoredLineWithCourseSpeedAndHeading) {
  NmeaRig r;
  const std::string line = r.Parse(kRmc);
  // Hour and minute come from the sentence (123519 gives 1235) but the day from ZuluStamp, so 22
  // appears although the sentence is dated 230394. Decimals are cut: 4807.038 becomes 4807.03.
  EXPECT_EQ(line, Line80(kOwn + " @221235z4807.03N/01131.00E>084/022/ZORP/good RMC Fix"));
  EXPECT_TRUE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.gps.OwnHeading, 84);
  EXPECT_TRUE(r.z.gps.FixComplete);
  EXPECT_EQ(r.z.rx.UpdateLabel, "RMC:");
}

TEST(ParseNmeaSentence, RmcVariants) {
  // A course or speed that can't be read costs only that field, which becomes NUL/NUL, and the
  // position is still used. A position that can't be read rejects the whole sentence. Mode 7
  // refuses the own RMC so that only GGA sentences set the position.
  const struct {
    const char* name;
    std::string sentence;
    std::function<void(NmeaRig&)> setup;
    std::string want;  // columns 38 onward, or "unchanged"
  } cases[] = {
      {"status V is still used", "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W", nullptr,
       "084/022/ZORP/old RMC fix"},
      {"parked station", kRmc, [](NmeaRig& r) { r.z.gps.QrtMode = true; }, "084/QRT/ZORP/good RMC Fix"},
      {"empty course keeps the fix", "$GPRMC,123519,A,4807.038,N,01131.000,E,000.0,,230394,,", nullptr,
       "NUL/NUL/ZORP/good RMC Fix"},
      {"GGA-only mode ignores own RMC", kRmc, [](NmeaRig& r) { r.z.set.GpsSentenceMode = 7; }, "unchanged"},
      {"no fix yet: empty position", "$GPRMC,,V,,,,,,,,,,N*53", nullptr, "unchanged"},
      {"garbage latitude", "$GPRMC,123519,A,48x7.038,N,01131.000,E,022.4,084.4,230394", nullptr, "unchanged"},
      {"low-precision receiver", "$GPRMC,123519,A,4807.0,N,01131.5,E,022.4,084.4,230394", nullptr,
       "084/022/ZORP/good RMC Fix"},
      // Receivers that do not zero-pad: the whole knots and degrees, as padded fields give them.
      {"unpadded speed and course", "$GPRMC,030721.000,A,3747.0876,S,17518.8934,E,0.89,181.39,311214,,,A*71", nullptr,
       "181/000/ZORP/good RMC Fix"},
      {"two-digit fields", "$GPRMC,123519,A,4807.038,N,01131.000,E,12.3,54.7,230394,,", nullptr,
       "054/012/ZORP/good RMC Fix"},
      {"no whole part, no fraction", "$GPRMC,123519,A,4807.038,N,01131.000,E,.5,7,230394,,", nullptr,
       "007/000/ZORP/good RMC Fix"},
      {"speed that is no number", "$GPRMC,123519,A,4807.038,N,01131.000,E,1E39,084.4,230394,,", nullptr,
       "NUL/NUL/ZORP/good RMC Fix"},
      {"speed beyond three digits", "$GPRMC,123519,A,4807.038,N,01131.000,E,1234.5,084.4,230394,,", nullptr,
       "NUL/NUL/ZORP/good RMC Fix"},
  };
  for (const auto& c : cases) {
    NmeaRig r;
    // An entry without a setup holds an empty function, and calling that would throw.
    if (c.setup) c.setup(r);
    const std::string line = r.Parse(c.sentence);
    if (c.want == "unchanged") {
      EXPECT_EQ(line, "unchanged") << c.name;
      EXPECT_FALSE(r.z.rx.PositionReady) << c.name;
    } else {
      EXPECT_EQ(RTrim(Mid(line, 38)), c.want) << c.name;
    }
  }
}

TEST(ParseNmeaSentence, RmcRelayedByAnotherStationIgnoresTheModeAndMarksTheLineRaw) {
  NmeaRig r;
  r.z.set.GpsSentenceMode = 7;
  r.z.stn.StnCount = 1;
  r.z.stn.Line(1) = Line80("W1AW-9");
  const std::string packet = "W1AW-9>GPS,WIDE:" + kRmc;
  // The index of the dollar sign tells the parser where the sentence starts behind the packet
  // header. Mode 7 is set but governs only the own receiver, so this RMC is still used. A relayed
  // line has a slash at column 11 and /raw* at column 45, where an own line has @ and /ZORP.
  const std::string line = r.Parse(packet, static_cast<int>(packet.find('$')), "W1AW-9   ");
  // SSID 9 gives the symbol ">" of the SSID table.
  EXPECT_EQ(line, Line80("W1AW-9    /221235z4807.03N/01131.00E>084/022/raw*/good RMC Fix"));
  EXPECT_TRUE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.gps.OwnHeading, 0);  // another station's course is not the own heading
}

TEST(ParseNmeaSentence, GgaWaitsForItsVtgAndTakesTheAltitude) {
  NmeaRig r;
  const std::string line = r.Parse(kGga);
  // GGA/NUL holds the place of the course and speed that a GGA lacks. The altitude is converted to
  // feet: 545.4 m times 3.28 is 1789.
  EXPECT_EQ(line, Line80(kOwn + " @221235z4807.03N/01131.00E>GGA/NUL/ZORP/good GGA FIX/A=001789"));
  // The line isn't ready to store yet, as the VTG that completes it is still to come.
  EXPECT_FALSE(r.z.rx.PositionReady);
  EXPECT_EQ(r.z.gps.LastFixRecord, line);
  EXPECT_EQ(r.z.gps.LastFixStation, 0);
  EXPECT_TRUE(r.z.gps.PositionTaken);

  r.Parse("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48");
  EXPECT_TRUE(r.z.gps.VtgTaken);
  // The VTG overwrites the seven placeholder columns of the pending record, cutting 054.7 to 054
  // and 005.5 to 005.
  EXPECT_EQ(Mid(r.z.gps.LastFixRecord, 38, 7), "054/005");
  EXPECT_EQ(r.z.gps.OwnHeading, 54);
}

TEST(ParseNmeaSentence, VtgOfReceiversThatDoNotPad) {
  const struct {
    // Whole degrees and knots are padded to three digits whatever the receiver sends. A negative
    // speed is refused, and VTG/ERR in the field shows that a VTG did come but was unusable.
    std::string vtg;
    std::string want;
  } cases[] = {
      {"$GPVTG,54.70,T,,M,12.3,N,22.8,K,A", "054/012"},  // NMEA 2.3, with its mode field
      {"$GPVTG,181.39,T,,M,0.89,N,1.65,K,A", "181/000"},
      {"$GPVTG,054.7,T,,M,-5,N,010.2,K", "VTG/ERR"},
  };
  for (const auto& c : cases) {
    NmeaRig r;
    r.Parse(kGga);
    r.Parse(c.vtg);
    EXPECT_EQ(Mid(r.z.gps.LastFixRecord, 38, 7), c.want) << c.vtg;
  }
}

TEST(ParseNmeaSentence, GgaRules) {
  // Only fix quality 1 is called good; quality 2 gives the Last gps fix text. An altitude with
  // unit F is kept as feet, so 12 stays 000012, while -10 m becomes -32 feet with the minus sign
  // taking one of the six places. An empty altitude just omits the /A= field.
  const struct {
    const char* name;
    std::string sentence;
    std::string want;  // columns 50 onward, or "unchanged"
  } cases[] = {
      {"differential fix is not good", "$GPGGA,123519,4807.038,N,01131.000,E,2,08,0.9,12,F,46.9,M,,",
       "/Last gps fix/A=000012"},
      {"short sentence", "$GPGGA,123519,4807.038,N,01131.000,E,1,08", "/PACCOMM  3.1"},
      {"empty altitude", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,,M,,M,,", "/good GGA FIX"},
      {"below sea level", "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,-10,M,,M,,", "/good GGA FIX/A=-00032"},
      {"missing longitude", "$GPGGA,123519,4807.038,N,,E,1,08,0.9,545.4,M,46.9,M,,", "unchanged"},
  };
  for (const auto& c : cases) {
    NmeaRig r;
    const std::string line = r.Parse(c.sentence);
    if (c.want == "unchanged") {
      EXPECT_EQ(line, "unchanged") << c.name;
      EXPECT_FALSE(r.z.gps.PositionTaken) << c.name;
      // A value of -1 means that no fix is pending, so a rejected GGA leaves nothing behind for a
      // later VTG to complete.
      EXPECT_EQ(r.z.gps.LastFixStation, -1) << c.name;
    } else {
      EXPECT_EQ(RTrim(Mid(line, 50)), c.want) << c.name;
    }
  }
}

TEST(ParseNmeaSentence, OneGgaPerCycleAndLateVtgIgnored) {
  NmeaRig r;
  r.Parse(kGga);
  const std::string first = r.z.gps.LastFixRecord;
  // PositionTaken is set by the first GGA, so this one is ignored although its position differs.
  const std::string second = r.Parse("$GPGGA,123521,4900.000,N,01100.000,E,1,08,0.9,545.4,M,46.9,M,,");
  EXPECT_EQ(second, "unchanged");
  EXPECT_EQ(r.z.gps.LastFixRecord, first);

  // Three seconds is too long after the GGA: the VTG could belong to another position, so the
  // placeholder stays.
  r.platform.virtualClock().Advance(3);
  r.Parse("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K");
  EXPECT_FALSE(r.z.gps.VtgTaken);
  EXPECT_EQ(Mid(r.z.gps.LastFixRecord, 38, 7), "GGA/NUL");
}

TEST(ParseNmeaSentence, GllAndLoran) {
  NmeaRig r;
  // The time 225444 in the sentence isn't used; the stamp is the current ZuluStamp, 221930z. The
  // talker letters LC instead of GP select the LOR label and text.
  EXPECT_EQ(r.Parse("$GPGLL,4916.45,N,12311.12,W,225444,A"),
            Line80(kOwn + " @221930z4916.45N/12311.12W>GLL/NUL/ZORP/Last GLL fix"));
  NmeaRig loran;
  EXPECT_EQ(RTrim(Mid(loran.Parse("$LCGLL,4916.45,N,12311.12,W"), 50)), "/Last LOR fix");
  EXPECT_EQ(loran.z.rx.UpdateLabel, "LOR:");
}

TEST(ParseNmeaSentence, AltitudeSentenceWritesIntoTheRow) {
  NmeaRig r;
  // The altitude goes straight into columns 63 to 71 of the row without a new line being made.
  // Unit f is taken as feet, and M is converted: 100 m is 328 feet.
  r.Parse("$PGRMZ,1234,f,3*xx");
  EXPECT_EQ(Mid(r.z.stn.Line(0), 63, 9), "/A=001234");
  r.Parse("$PGRMZ,100,M,3");
  EXPECT_EQ(Mid(r.z.stn.Line(0), 63, 9), "/A=000328");
}

TEST(ParseNmeaSentence, HeadingTurnsOnlyTheOwnRow) {
  NmeaRig r;
  r.Parse("$HCHDM,172.5,M");
  EXPECT_EQ(Mid(r.z.stn.Line(0), 38, 3), "172");
  EXPECT_EQ(r.z.gps.OwnHeading, 172);
  r.z.stn.StnCount = 1;
  r.z.stn.Line(1) = Line80("W1AW");
  // A heading relayed by another station must not turn the own symbol, so row 0 keeps 172.
  r.Parse("$HCHDM,010.0,M", 0, "W1AW     ");
  EXPECT_EQ(Mid(r.z.stn.Line(0), 38, 3), "172");
}

TEST(ParseNmeaSentence, UnknownCallGetsARow) {
  NmeaRig r;
  // The table starts with no rows beyond the own one, so the unknown call is appended as row 1 and
  // becomes the current station.
  r.Parse("W9XYZ>ZORP:" + kRmc, 10, "W9XYZ    ");
  EXPECT_EQ(r.z.stn.StnCount, 1);
  EXPECT_EQ(Left(r.z.stn.Line(1), 9), "W9XYZ    ");
  EXPECT_EQ(r.z.stn.CurStn, 1);
}

TEST(ParseNmeaSentence, SecondLineLabelIsKept) {
  NmeaRig r;
  // The label LN2: is already set when the sentence arrives, and the parser must not replace it
  // with its usual RMC:.
  r.z.rx.UpdateLabel = "LN2:";
  r.Parse(kRmc);
  EXPECT_EQ(r.z.rx.UpdateLabel, "LN2:");
}

TEST(NmeaNextField, Rules) {
  NmeaRig r;
  bool err = false;
  // Positions count from 1, so 7 is the first comma. The cursor moves to the character after the
  // next comma at or past it: from 7 to 8, then over the comma at 10 to 11. Another comma stands
  // there, which means an empty field and sets err.
  int pos = 7;
  NextField(r.z, "$GPXXX,ab,,c", pos, err);
  EXPECT_EQ(pos, 8);
  EXPECT_FALSE(err);
  NextField(r.z, "$GPXXX,ab,,c", pos, err);
  EXPECT_EQ(pos, 11);
  EXPECT_TRUE(err);  // empty field

  err = false;
  pos = 9;
  NextField(r.z, "$GPXXX,ab", pos, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(pos, 9);  // no comma: the cursor stays

  err = false;
  pos = 7;
  // This sentence is 139 characters long. Besides setting err, the call puts the cursor back to 1
  // and leaves a message in UpdateLabel.
  NextField(r.z, "$GPGGA," + std::string(132, '1'), pos, err);
  EXPECT_TRUE(err);
  EXPECT_EQ(r.z.rx.UpdateLabel, "NoComma?");
  EXPECT_EQ(pos, 1);
}

TEST(ReadNmeaTime, MissingFieldAndTimeLock) {
  NmeaRig r;
  std::string mark;
  // One past the end of the text, so there is no time field. The mark of asterisks has the same
  // eight characters as a real one such as @221929z, which keeps the columns of the line in place.
  int pos = 7;
  ReadNmeaTime(r.z, "$GPGGA", pos, mark);
  EXPECT_EQ(mark, "*******/");

  // 14:30:00 local; the GPS says hh:29:50: the clock goes back 10 s, keeping its hour.
  r.z.gps.TimeSyncPending = true;
  pos = 7;
  ReadNmeaTime(r.z, "$GPGGA,192950,", pos, mark);
  EXPECT_EQ(mark, "@221929z");
  EXPECT_FALSE(r.z.gps.TimeSyncPending);
  EXPECT_EQ(r.z.io.clock().TimeText(), "14:29:50");
  EXPECT_FALSE(r.platform.tones().empty());  // "OK" in Morse

  // Seconds before the hour on the GPS while the clock is just past it: the hour before is meant.
  r.z.gps.TimeSyncPending = true;
  // The clock reads 15:00:05 and the GPS gives 59:58. Keeping the hour would set 15:59:58, nearly
  // an hour ahead, so the hour drops to 14.
  r.z.io.clock().SetTimeOfDay(15 * 3600 + 5);
  pos = 7;
  ReadNmeaTime(r.z, "$GPRMC,195958,", pos, mark);
  EXPECT_EQ(r.z.io.clock().TimeText(), "14:59:58");
}

TEST(GpsSymbol, FromSsidAndDestination) {
  // A usable destination wins over the SSID: GPSHB gives J even for SSID 1, which alone gives a.
  // With O the character is shifted down by 33, so C (67) becomes the double quote (34), and a
  // trailing X takes the place of the table character. SYMC30 counts from 32: 32 + 30 = 62, the >
  // sign. SSID 16 is out of range and falls back to /0, as do destinations that don't fit a
  // pattern.
  const struct {
    const char* call;
    const char* dest;
    const char* want;
  } cases[] = {
      {"W1AW     ", "ZORP     ", "/0"},  {"W1AW-1   ", "ZORP     ", "/a"},   {"W1AW-15  ", "ZORP     ", "/v"},
      {"W1AW-16  ", "ZORP     ", "/0"},  {"W1AW-1   ", "GPSHB    ", "/J"},  // 'B' + 8
      {"W1AW     ", "GPSAR    ", "\\R"}, {"W1AW     ", "GPSOC    ", "\\\""}, {"W1AW     ", "GPSOCX   ", "X\""},
      {"W1AW     ", "SYMC30   ", "/>"},  {"W1AW     ", "GPSCAR   ", "/0"},   {"W1AW     ", "GPS      ", "/0"},
      {"W1AW     ", "GPSB     ", "/0"},
  };
  for (const auto& c : cases) {
    NmeaRig r;
    // Any row but 0 will do, since the own station gets /> without regard to SSID or destination,
    // as the end of this test shows.
    r.z.stn.CurStn = 1;
    r.z.rx.DestCall = c.dest;
    EXPECT_EQ(GpsSymbol(r.z, c.call), c.want) << c.call << " " << c.dest;
  }
  NmeaRig own;
  own.z.stn.CurStn = 0;
  EXPECT_EQ(GpsSymbol(own.z, kOwn), "/>");
}

}  // namespace
}  // namespace zorp

namespace zorp {
namespace {

TEST(ParseNmeaSentence, SharedPortGoesBackToTheTncOnlyFromTheGps) {
  // The same RMC is parsed with the shared port on the TNC and on the GPS. The flag ends up false
  // both times, but the waiting input is discarded only in the second case, where a switch really
  // takes place.
  for (const bool onGps : {false, true}) {
    NmeaRig r;
    r.z.set.HSPmode = -1;
    r.z.tnc.Port1 = r.platform.OpenPort("COM1:", 4800);
    r.z.tnc.HspOnGps = onGps;
    r.platform.channel(1).input = "W1AW>ZORP:waiting traffic\r";
    r.Parse(kRmc);
    EXPECT_FALSE(r.z.tnc.HspOnGps) << onGps;
    // Switching back drops what the switch let through; an idle switch must not drop TNC traffic.
    EXPECT_EQ(r.platform.channel(1).input.empty(), onGps) << onGps;
  }
}

}  // namespace
}  // namespace zorp
