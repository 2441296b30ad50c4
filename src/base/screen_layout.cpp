// The rows each graphic page uses for the number of text rows on screen.
#include "base/screen_layout.h"

#include "base/page_table.h"
#include "base/state/zorp.h"
#include "base/whole_number.h"

namespace zorp {

void ScreenLayout(Zorp& z, std::string& key) {
  const double h = z.view.CellHeight;
  const int rows = z.ui.ScreenRows;
  RowPixels& p = z.ui.Layout;
  p.Row1 = h;
  p.Row2 = 2 * h;
  p.Row3 = 3 * h;
  p.Row5 = 5 * h;
  p.Less7 = (rows - 7) * h;
  p.Less6 = (rows - 6) * h;
  p.Less4 = (rows - 4) * h;
  p.Less3 = (rows - 3) * h;
  p.Less2 = (rows - 2) * h;
  p.Less1 = (rows - 1) * h;
  p.Less1Top = p.Less1 - 1;
  p.Bottom = rows * h - 1;
  p.RowFactor = rows / 25.0;
  z.ui.PageRows = rows - 9;
  key = PageKeyOf(z.ui.ScreenPage);
}

bool RowsToggleGives43(const Zorp& z) { return ClampToInt(z.set.ScreenLines, 25, 43) == 43 && z.ui.ScreenRows != 43; }

}  // namespace zorp
