# A station in St. Louis keeps the default list and its maps: the metro map at 32, the state at 128
# and the region at 512, pictures the same as before the world maps came.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 3836.42N/09015.54W-St. Louis
SET ViewLat 38.63
SET ViewLon 90.3
SET ViewRange 32
AT 15
DUMP r32
KEY PgUp
KEY PgUp
AT +2
DUMP r128
KEY PgUp
KEY PgUp
AT +2
DUMP r512
