# The next start has no own position (0/0), so BACKUP.BK is not reloaded. It hears one station and
# quits with "X": before the save replaces BACKUP.BK, the earlier run's picture is kept under the
# name a FILE-Save would take now (BAKS\BK221530.BK), and the screen says so.
CLOCK 2026-12-22 15:30:00
SET TimeZone -5
CALL N0CALL
AT 10
TNC N0TEST-9>ZRP830:!4141.00N/07241.00W>Later
AT +2
KEY Q
KEY X
