# A first run with an own position hears two stations and quits with "X": the picture is saved in
# BAKS\BACKUP.BK.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Test station
AT 10
TNC N0TEST>ZORP,WIDE2-2:!4140.00N/07240.00W-Hello
AT +1
TNC K1ABC>ZORP:!4215.00N/07110.00W>Mobile
AT +2
KEY Q
KEY X
