# A station in Bavaria on the default list: start-up takes the European list from its own position;
# the metro map at 8, the regional map at 128 and the continent at 2048.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 4808.40N/01134.80E-Munich
SET ViewLat 48.14
SET ViewLon -11.58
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
