# SIGTERM (a shutdown, kill) ends the program the way the operator's eXit does: the TNC gets its
# beacon and RESTORE.TNC, and the backup is saved as BAKS\BACKUP.BK with the station heard.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Signal test
AT 12
TNC W1AW>ZORP,WIDE2-2:!4140.00N/07240.00W-Hello
AT 14
SIGNAL TERM
