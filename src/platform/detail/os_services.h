// The machine services behind Files that are not files: the printer, the shell, the memory figure.
#pragma once

#include <string>
#include <string_view>

namespace zorp::detail {

// Appends text to the file at path. Throws TrapError{25} (the printer is off line) when it cannot.
void PrintToFile(const std::string& path, std::string_view text);
// Runs command through /bin/sh and feeds it text on its standard input; waits for it to end. Each
// call is one print job. Throws TrapError{25} when the command cannot start, stops reading, or fails.
void PrintToCommand(const std::string& command, std::string_view text);

// Runs the user's shell ($SHELL, else /bin/sh) in dir and waits for it, as system() does: the
// program ignores Ctrl-C meanwhile, the shell gets it. Throws TrapError{53} when the shell cannot be
// found, {7} when there is no room to start it.
void RunShell(const std::string& dir);

// Memory available to start new work, in bytes.
long AvailableMemory();

}  // namespace zorp::detail
