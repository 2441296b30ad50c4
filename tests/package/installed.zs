# The installed program on its installed data: the package's own map list and map.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
SET MapListName PKG
AT 5
DUMP end
