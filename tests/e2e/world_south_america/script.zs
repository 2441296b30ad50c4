# A station in Buenos Aires: the South American list; the metro map at 16, the regional map at 64
# and the continent at 1024.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 3436.00S/05823.00W-Buenos Aires
SET ViewLat -34.6
SET ViewLon 58.38
SET ViewRange 16
AT 15
DUMP r16
KEY PgUp
KEY PgUp
AT +2
DUMP r64
KEY PgUp
KEY PgUp
KEY PgUp
KEY PgUp
AT +2
DUMP r1024
