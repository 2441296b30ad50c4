# The installed program at a place abroad on the default list: start-up chooses a world list for the
# own position, and the closest view shows one of its maps.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 4808.40N/01134.80E-World maps
SET ViewLat 48.14
SET ViewLon -11.58
SET ViewRange 8
AT 5
DUMP end
