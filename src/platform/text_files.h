// The three kinds of open text file, on real paths (Files resolves the system's names first).
#pragma once

#include <memory>
#include <string>

#include "base/platform.h"
#include "platform/file_calls.h"

namespace zorp {

// Reads the whole file at once. Throws TrapError{53} when it is missing, {75} for a directory or no
// permission, {57} when reading fails.
std::unique_ptr<TextFile> OpenInputFile(const std::string& path);
// The same reader over a text already in memory (what the file held when it was opened).
std::unique_ptr<TextFile> InputFromText(std::string data);

// Writes into a temporary file beside path, which replaces path only when the writing completes: on
// Close, or when the file is destroyed without Close in the normal course. Destroyed while an
// exception unwinds (a failed step), or after a failed write, it leaves the old copy untouched.
// A new file gets the usual permissions; a replaced one keeps its own; a private one is the owner's
// only (0600) either way. Write failures throw
// TrapError{61} for a full disk, {57} otherwise. The temporary copy stays locked while it is written.
// Every failure's reason names the file as shown (the system's name for it; path when empty).
// The system calls go through calls (file_calls.h).
std::unique_ptr<TextFile> CreateOutputFile(const std::string& path, const std::string& shown = {},
                                           bool ownerOnly = false, const FileCalls& calls = SystemFileCalls());

// Removes what saves killed while writing left behind in home and the folders below it: temporary
// copies of the system's files (the name pattern of CreateOutputFile) that are this user's regular
// files and that no running writer holds. Nothing else is touched; what cannot be removed stays.
void RemoveStaleTemporaries(const std::string& home);

// Appends to path, creating it when missing; when it is missing and startFrom names a file, the new
// file starts as a whole copy of that one (the shipped default of a file the home lacks), or is not
// made at all when the copy fails. A line (PrintLine) is appended in one write.
std::unique_ptr<TextFile> OpenAppendFile(const std::string& path, const std::string& startFrom,
                                         const std::string& shown = {}, const FileCalls& calls = SystemFileCalls());

}  // namespace zorp
