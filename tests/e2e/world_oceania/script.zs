# A station in Sydney: the list of Oceania; the metro map at 8, the regional map at 128 and the
# continent at 2048.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 3352.00S/15112.00E-Sydney
SET ViewLat -33.87
SET ViewLon -151.2
SET ViewRange 8
AT 15
DUMP r8
KEY PgUp
KEY PgUp
KEY PgUp
KEY PgUp
AT +2
DUMP r128
KEY PgUp
KEY PgUp
KEY PgUp
KEY PgUp
AT +2
DUMP r2048
