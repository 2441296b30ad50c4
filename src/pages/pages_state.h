// List pages and the hooked-station box.
#pragma once

namespace zorp {

struct PagesState {
  int PageNumber = 1;
};

}  // namespace zorp
