// Completing a bare file name with its kind's folder and extension, by the one naming rule.
#include "base/file_names.h"

#include "base/text.h"

namespace zorp {

std::string CompleteFileName(std::string_view name, std::string_view dir, std::string_view ext, NameRule rule) {
  std::string out(name);
  if (rule.realPaths && Left(out, 1) == "/") return out;
  if (!out.empty() && Instr(rule.dotFrom, out, ".") == 0) out += "." + std::string(ext);
  const bool rooted = At(out, 2) == ':' || Left(out, 1) == "\\" || Left(out, 2) == "..";
  return rooted ? out : std::string(dir) + "\\" + out;
}

}  // namespace zorp
