// The name a replaced file is written under until it is complete: hidden, beside its target, the
// target's name and six random letters or digits (".BACKUP.BK.a8Zq0T"). One place for the pattern,
// so that the clean-up after a killed save removes the program's own leftovers and nothing else.
#pragma once

#include <string>
#include <string_view>

namespace zorp::detail {

// The mkstemp template for a temporary copy of path ("DIR/.NAME.XXXXXX").
std::string TemporaryTemplateFor(const std::string& path);

// Whether a directory entry's name is one that TemporaryTemplateFor makes for a file the system names:
// those names have no lower-case letters and no blanks, which keeps the temporaries of other programs
// out ("notes.txt" of a file synchroniser, say).
bool IsTemporaryName(std::string_view name);

}  // namespace zorp::detail
