# A first start finds no BAKS\BACKUP.BK and says nothing about it. Later the operator saves the picture
# (FILE-Save, the dated name) and asks FILE-Load for a backup that does not exist: the top slot shows
# its name followed by "NotFnd", "EH" sounds in Morse, and the picture stays as it was.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Home
AT 3
DUMP start
AT 4
TNC W1AW>ZORP,WIDE2-2:!4140.00N/07240.00W-Hello
AT +1
KEY F
KEY S
KEY Enter
AT +2
KEY F
KEY L
TYPE NOSUCH
AT +1
DUMP load
