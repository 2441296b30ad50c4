// The TNC link: opening the ports, the TNC set-up and restore, reading its lines, the shared port.
#pragma once

#include <string>
#include <string_view>

namespace zorp {

struct Zorp;
class TextFile;

// Pauses in place (nothing else runs), ending the TNC's command line as the pause rules say.
void TncPause(Zorp& z, double seconds);
// Writes text with no line end, then TncPause(0.05), which ends the line.
void TncCommand(Zorp& z, std::string_view text);
// The only way a packet leaves the system. kind 1 plain, 2 over the path (with the path warnings),
// 3 query responses and acknowledgements.
void SendPacket(Zorp& z, int kind, std::string_view text);
// Opens the TNC port (and initialises the TNC) and the device port as configured.
void OpenPorts(Zorp& z);
// fileMode 0: no initialisation file; 1..99: send the file; above 99: ask for its name first.
void InitTNC(Zorp& z, int fileMode);
// One line from the TNC port: the text before the first carriage return, or after timeout seconds
// whatever has arrived; leading control characters other than CHR(2) removed. Also kept in TNCreply.
std::string ReadTncLine(Zorp& z, double timeout);
// The time-shared port's check: switches between the TNC and the GPS when due.
void HspPoll(Zorp& z);
// The quit-time restore, with SYSTEM\RESTORE.TNC already opened by the quit command (restoreFile is
// null when it was missing); closes the file.
void RestoreTNC(Zorp& z, char quitKey, TextFile* restoreFile);

}  // namespace zorp
