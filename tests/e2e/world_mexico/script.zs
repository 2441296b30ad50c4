# A station in Mexico City keeps the default list, whose maps reach it: a world map that fills the
# list's gap at 32, the south-eastern region at 128 and the country at 512.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 1926.00N/09908.00W-Mexico City
SET ViewLat 19.43
SET ViewLon 99.13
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
