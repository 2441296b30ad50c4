// The TNC link: opening the ports, the TNC set-up and restore, reading its lines, the shared port.
// TncPause, TncCommand, ReadTncLine and SendPacket are the only ways any module talks to the TNC.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/due_time.h"

namespace zorp {

struct Zorp;
class TextFile;

// Pauses in place (nothing else runs), ending the TNC's command line as the pause rules say: a pause of
// exactly 0.05 s first writes one carriage return.
void TncPause(Zorp& z, double seconds);
// How long TncPause(seconds) really waits for the TNC's speed and kind.
double TncPauseLength(std::string_view tncBaud, double tncType, double seconds);
// Writes text with no line end, then TncPause(0.05), which ends the line.
void TncCommand(Zorp& z, std::string_view text);
// The only way a packet leaves the system. kind 1 plain, 2 over the path (with the path warnings),
// 3 query responses and acknowledgements.
void SendPacket(Zorp& z, int kind, std::string_view text);
// The warning lines a packet over the path gets for the wanted path (empty when the path is fine).
std::vector<std::string> PathWarning(std::string_view path, bool hfBand, bool dualPort);
// Opens the TNC port (and initialises the TNC) and the device port as configured, and sets the
// first transmit timers.
void OpenPorts(Zorp& z);
// fileMode 0: no initialisation file; 1..99: send the file; above 99: ask for its name first.
void InitTNC(Zorp& z, int fileMode);
// The UNPROTO command without its path for the current modes and formats.
std::string BuildUNcmd(Zorp& z);
// The six-character Maidenhead locator of a position (longitude west positive), "" when the
// position is outside the grid.
std::string MaidenheadLocator(double latitude, double longitude);
// The alias the TNC is given with MYA: the band's, or both ("ECHO/RELAY") on a dual-port TNC.
std::string TncAlias(const Zorp& z);
// The own call as the TNC is given it: columns 1-9 of the own row without trailing blanks.
std::string OwnCall(const Zorp& z);
// The periodic check and re-arming before a periodic status report: is the TNC at its prompt, its
// call, the beacon text it sends should the system stop, the path.
void RefreshTNC(Zorp& z);
// One line from the TNC port: the text before the first carriage return, or after timeout seconds
// whatever has arrived; leading control characters other than CHR(2) removed. Also kept in TNCreply.
std::string ReadTncLine(Zorp& z, double timeout);
// Whether a line from the TNC port is a monitored frame (a source call, ">", the destination, ":")
// rather than the TNC's answer to a command.
bool ReadsAsMonitoredLine(std::string_view line);
// Whether text without its line end yet can be the start of a monitored frame.
bool CouldBeginMonitoredLine(std::string_view text);
// Of what the TNC printed while it was set up (in TNCbuffer, with what was held meanwhile), keeps for
// reception, in the order heard, the lines that read as monitored frames and a frame still arriving;
// the rest were its answers.
void KeepHeardLines(Zorp& z);
// The TNC port is switched on and open.
bool TncInUse(const Zorp& z);
// The GPS shares the TNC's port (the time-shared HSP mode) instead of a device port of its own.
bool GpsSharesTncPort(const Zorp& z);
// The time-shared port: DTR off selects the GPS, on the TNC.
void HspSwitch(Zorp& z, bool toGps);
// The time-shared port's check: switches between the TNC and the GPS when due.
void HspPoll(Zorp& z);
// When the time-shared port is due to switch: to the GPS the refresh period after it came back, back
// to the TNC once the GPS has held it for its few seconds.
DueTime HspDue(const Zorp& z);
// The quit-time restore, with SYSTEM\RESTORE.TNC already opened by the quit command (restoreFile is
// null when it was missing); closes the file.
void RestoreTNC(Zorp& z, char quitKey, TextFile* restoreFile);

}  // namespace zorp
