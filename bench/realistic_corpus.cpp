/*
 * Generates a reproducible stream of monitored lines from a chosen number of stations, mixing
 * position, Mic-E, object, message, weather and telemetry reports. For each line RealisticCorpus
 * draws a sender, a position near that sender's fixed home, a path and a report kind, and the
 * helpers spell the position in the form that kind needs. All draws come from one seeded generator
 * in sequence, so adding or removing a draw changes everything generated after it.
 */
#include "realistic_corpus.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace zorp::bench {

// Spells n, which must not be negative, as three letters counting fastest, then the digit, then
// the prefix. For 20000 the digit is 1 and the suffix 2424 is DPG, giving K1DPG. The SSID starts
// at 2109120, when all 12 prefixes are used up.
std::string CorpusCall(int n) {
  static const char* const kPrefixes[] = {"K", "N", "W", "KA", "KB", "KC", "KD", "KE", "WA", "WB", "NA", "KF"};
  const int suffix = n % 17576, digit = n / 17576 % 10, prefix = n / 175760 % 12;
  std::string call = std::string(kPrefixes[prefix]) + static_cast<char>('0' + digit) +
                     static_cast<char>('A' + suffix / 676) + static_cast<char>('A' + suffix / 26 % 26) +
                     static_cast<char>('A' + suffix % 26);
  // Every call stays distinct: the SSID is part of the number's own spelling.
  if (n / 2109120 > 0) call += "-" + std::to_string(n / 2109120);
  return call;
}

namespace {

struct Place {
  double lat, lon;  // degrees, west and south negative
};

std::string DegMin(double deg, int width, char pos, char neg) {
  const char hemi = deg >= 0 ? pos : neg;
  deg = std::fabs(deg);
  int d = static_cast<int>(deg);
  int hundredths = static_cast<int>(std::lround((deg - d) * 6000));
  // Carries a rounded-up minute into the degree: 38.99995 gives 6000 hundredths and becomes
  // 3900.00 instead of 3860.00.
  if (hundredths >= 6000) hundredths -= 6000, ++d;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%0*d%02d.%02d%c", width, d, hundredths / 100, hundredths % 100, hemi);
  return buf;
}

std::string Plain(const Place& p, char table, char symbol) {
  return DegMin(p.lat, 2, 'N', 'S') + table + DegMin(p.lon, 3, 'E', 'W') + symbol;
}

// Four base-91 digits, most significant first, each offset by 33. 200 is 2 * 91 + 18 and gives
// !!#3. v must lie between 0 and 68574960.
std::string Base91(long v) {
  std::string s(4, '!');
  for (int i = 3; i >= 0; --i, v /= 91) s[static_cast<size_t>(i)] = static_cast<char>(33 + v % 91);
  return s;
}

// Latitude is counted down from the north pole and longitude eastward from 180 west, so both
// scaled values are non-negative and fit four digits. The blank after the symbol marks that no
// course or speed follows.
std::string Compressed(const Place& p, char symbol) {
  return "/" + Base91(std::lround(380926 * (90 - p.lat))) + Base91(std::lround(190463 * (180 + p.lon))) + symbol +
         " sT";
}

// Mic-E: the latitude and three message bits in the destination, the longitude, speed and course
// in the information field (north and west, longitude below 100 degrees, as around the demo view).
void MicE(const Place& p, int speed, int course, std::string& dest, std::string& info) {
  const std::string lat = DegMin(p.lat, 2, 'N', 'S');  // DDMM.hhN
  // Leaves out the dot, so 3837.80N gives the six digits 383780, which the loop turns into the
  // destination SXSW8P.
  const std::string digits = lat.substr(0, 4) + lat.substr(5, 2);
  dest.clear();
  for (int i = 0; i < 6; ++i) {
    const int d = digits[static_cast<size_t>(i)] - '0';
    // Message bits set (characters 1-3), north (4), no longitude offset (5), west (6).
    const bool high = i < 3 || i == 3 || i == 5;
    dest += static_cast<char>((high ? 'P' : '0') + d);
  }
  const double lon = std::fabs(p.lon);
  const int deg = static_cast<int>(lon);
  const int hundredths = static_cast<int>(std::lround((lon - deg) * 6000)) % 6000;
  int minutes = hundredths / 100;
  // Minutes 0 to 9 travel as 60 to 69: 5 becomes 65, then character 93.
  if (minutes < 10) minutes += 60;
  // Packs speed and course into three values: speed 57 and course 216 give 5, 72 and 16. The
  // middle one joins the units of speed with the hundreds of course.
  const int sp = speed / 10, dc = speed % 10 * 10 + course / 100, se = course % 100;
  info = std::string("`") + static_cast<char>(deg + 28) + static_cast<char>(minutes + 28) +
         static_cast<char>(hundredths % 100 + 28) + static_cast<char>(sp < 4 ? sp + 108 : sp + 28) +
         static_cast<char>(dc + 28) + static_cast<char>(se + 28) + ">/";
}

}  // namespace

// calls must be at least 1, as pick divides by it, and at most 20506, so that who * 104729 fits an
// int.
std::vector<std::string> RealisticCorpus(int calls, int lines, std::uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
  auto unit = [&rng] { return static_cast<double>(rng()) / 4294967296.0; };
  // Digipeaters are the first 30 calls at most, so they are also senders in the same corpus.
  const int digis = std::min(calls, 30);
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(lines));
  for (int i = 0; i < lines; ++i) {
    const int who = pick(calls);
    const std::string call = CorpusCall(who);
    // Each station keeps to its own corner of the view, moving a little from report to report.
    const Place home{38.63 + 1.6 * ((who * 7919) % 1000 / 1000.0 - 0.5),
                     -90.3 + 2.0 * ((who * 104729) % 1000 / 1000.0 - 0.5)};
    // home depends on who alone: station 1 is based at 39.3004, -89.842 in every line. The draws
    // shift it by at most 0.002 degrees each way.
    const Place p{home.lat + 0.004 * (unit() - 0.5), home.lon + 0.004 * (unit() - 0.5)};
    std::string dest = "APZORP", path;
    switch (pick(4)) {
      case 0: break;
      case 1: path = ",WIDE1-1"; break;
      case 2: path = ",WIDE2-2"; break;
      default: path = "," + CorpusCall(pick(digis)) + "*,WIDE2-1"; break;
    }
    // Hours run from 10 to 23 and minutes from 10 to 59, so both have two digits without padding
    // and the stamp is seven characters long.
    const std::string stamp = "04" + std::to_string(10 + pick(14)) + std::to_string(10 + pick(50)) + "z";
    std::string info;
    // The limits below are cumulative percentages: 20 plain positions, 12 each of timed,
    // compressed and Mic-E ones, down to 7 weather and 5 telemetry.
    const int kind = pick(100);
    if (kind < 20) {
      info = (pick(2) ? "!" : "=") + Plain(p, '/', "->k#["[pick(5)]) + "Station " + std::to_string(who);
    } else if (kind < 32) {
      info = "@" + stamp + Plain(p, '/', '>') + std::to_string(100 + pick(260)) + "/0" + std::to_string(10 + pick(80));
    } else if (kind < 44) {
      info = "!" + Compressed(p, '>') + "Compressed " + std::to_string(who);
    } else if (kind < 56) {
      // MicE also replaces dest, since half of the report travels there.
      MicE(p, 41 + pick(38), 104 + pick(250), dest, info);
      info += "Mic-E mobile";
    } else if (kind < 64) {
      const std::string name = "EVT" + std::to_string(who % 5000);
      // The name field is nine wide; EVT4999, the longest name, gets two blanks.
      info = ";" + name + std::string(9 - name.size(), ' ') + "*" + stamp + Plain(p, '\\', 'E') + "Event object";
    } else if (kind < 68) {
      info = ")AID" + std::to_string(who % 3000) + "!" + Plain(p, '/', '+') + "First aid";
    } else if (kind < 76) {
      info = ">Monitoring 146.94, net at 8pm #" + std::to_string(pick(100));
    } else if (kind < 84) {
      const std::string to = CorpusCall(pick(calls));
      info = ":" + to + std::string(9 - to.size(), ' ') + ":Meet at the hamfest table " + std::to_string(pick(50)) +
             "{" + std::to_string(1 + pick(999));
    } else if (kind < 88) {
      const std::string to = CorpusCall(pick(calls));
      info = ":" + to + std::string(9 - to.size(), ' ') + ":ack" + std::to_string(1 + pick(999));
    } else if (kind < 95) {
      char wx[64];
      std::snprintf(wx, sizeof wx, "%03d/%03dg%03dt%03dr000p000P000h%02db%05d", pick(360), pick(20), pick(30),
                    20 + pick(70), 20 + pick(79), 9900 + pick(400));
      // Two in three carry a position. The others rebuild the wind from wx: 220/004g becomes
      // c220s004g, which relies on the fixed three-digit fields.
      info = pick(3) ? "!" + Plain(p, '/', '_') + wx
                     : "_1004" + std::to_string(1000 + pick(1300)) + "c" + std::string(wx).substr(0, 3) + "s" +
                           std::string(wx).substr(4);
    } else {
      char t[64];
      std::snprintf(t, sizeof t, "T#%03d,%03d,%03d,%03d,%03d,%03d,%d%d%d%d%d%d%d%d", pick(1000), pick(256), pick(256),
                    pick(256), pick(256), pick(256), pick(2), pick(2), pick(2), pick(2), pick(2), pick(2), pick(2),
                    pick(2));
      info = t;
    }
    out.push_back(call + ">" + dest + path + ":" + info + "\r");
  }
  return out;
}

}  // namespace zorp::bench
