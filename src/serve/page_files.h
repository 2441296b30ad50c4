// The page's own files, built into the program: the only files the web server ever serves.
#pragma once

#include <string_view>

namespace zorp {

struct PageFile {
  std::string_view path, type, body;
};

// The file served at url ("/" is the page itself), nullptr for any other.
const PageFile* FindPageFile(std::string_view url);

}  // namespace zorp
