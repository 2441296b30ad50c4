# A station in Tokyo: the Asian list; the metro map at 16, the country map at 256 and the continent
# map at 1024.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 3541.00N/13941.00E-Tokyo
SET ViewLat 35.68
SET ViewLon -139.68
SET ViewRange 16
AT 15
DUMP r16
KEY PgUp
KEY PgUp
KEY PgUp
KEY PgUp
AT +2
DUMP r256
KEY PgUp
KEY PgUp
AT +2
DUMP r1024
