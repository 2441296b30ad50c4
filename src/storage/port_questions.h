// Asking the operator for a port by name, as the set-up and the SETUP menu do: the classic COM
// numbers and None, and every name of the table of link forms (link/link_forms.h), whose port
// question's choices it shows. The answer is kept as typed.
#pragma once

#include <string>
#include <string_view>

#include "link/serial_ports.h"

namespace zorp {

struct Zorp;
struct Settings;

// The port name an answer stands for: "" keeps offered; "N" or "NONE" is "NONE"; "1".."4" and
// COM1..COM4 (colon optional, any case) are "COM1:".."COM4:"; any other name the platform knows is
// kept exactly as typed (trimmed). "" for an answer that names no port, or that a configuration
// record could not hold (a comma or a double quote).
std::string PortAnswer(std::string_view typed, std::string_view offered);

// Asks question on the prompt line until the answer names a port (at most three times, then the
// offered port is taken), with the choices and the serial devices present now shown above it.
std::string AskPortName(Zorp& z, std::string_view question, std::string_view offered);

// What "COM1:".."COM4:" stand for now.
PortNames PortNamesOf(const Settings& s);

// Why a device port named device cannot be used beside the TNC port tnc ("" when it can): for two COM
// numbers, the classic rule (the same number, or COM1 with COM3 and COM2 with COM4, which share an
// interrupt); for any other names, only the same device named twice.
std::string PortConflict(std::string_view tnc, std::string_view device, const PortNames& names);
// The two COM numbers of the classic interrupt warning: both ports COM names, one above COM2.
bool ComInterruptWarning(std::string_view tnc, std::string_view device);

}  // namespace zorp
