// What a KISS TNC or feed link dropped and did: kept in TncState over every reconnect, counted by
// the link.
#pragma once

namespace zorp {

struct TncLinkCounts {
  long heard = 0;       // frames or lines handed to the program
  long sent = 0;        // own frames written to the link
  long digipeated = 0;  // frames repeated for MYCALL or the alias
  long malformed = 0;   // a bad address field
  long notUi = 0;       // not UI with PID F0
  long overLong = 0;    // over 330 bytes of address and information, or an over-long feed line
  long garbage = 0;     // bytes outside frames, broken escapes
  long commands = 0;    // KISS command frames from the TNC
  long cut = 0;         // a frame the port's loss left unfinished
  long unsent = 0;      // converse lines that could not become a frame (no valid MYCALL or UNPROTO)
  long lostOutput = 0;  // lines the program did not read in time: none since the link reads only
                        // while it has room (kept for the dumps, which list every count)
};

}  // namespace zorp
