# A station in Nairobi: the African list; the finest tiling at 32, the regional map at 64 and the
# country map at 512.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 0117.00S/03649.00E-Nairobi
SET ViewLat -1.28
SET ViewLon -36.82
SET ViewRange 32
AT 15
DUMP r32
KEY PgUp
AT +2
DUMP r64
KEY PgUp
KEY PgUp
KEY PgUp
AT +2
DUMP r512
