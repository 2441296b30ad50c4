# An unattended station whose save fails: a directory stands where FILE-Save writes BAKS\MINE.BK.
# The diagnostic screen shows the reason and waits; the TNC port is read meanwhile, and after 60 s
# without a key the screen resumes by itself and what was heard is decoded.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Test station
AT 5
KEY F
KEY S
TYPE MINE
AT +10
TNC N0TEST>ZORP,WIDE2-2:!4140.00N/07240.00W-Heard during the error screen
AT +20
TNC K1ABC>ZORP:!4215.00N/07110.00W>Also heard then
AT +5
DUMP screen
AT +40
DUMP after
