# The next start (an hour later) reloads BACKUP.BK: the stations heard before are back.
CLOCK 2026-12-22 15:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Test station
AT 8
DUMP after
