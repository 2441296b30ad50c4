# The next start, at the same size, reloads every row the quit saved.
CLOCK 2026-12-22 15:00:00
SET TimeZone -5
SET StationRows 25
CALL N0CALL
OWN 4230.00N/07130.00W-Home station
AT 10
QUIT
