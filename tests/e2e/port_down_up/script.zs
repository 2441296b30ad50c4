# A TNC on a USB adapter that is not plugged in at the start: the operator sees why (a lasting notice
# on the map naming the device and the system's reason, NO TNC on the status line, the same on
# stderr) and may hide the notice with Z. Plugged in, the port is found at the next try (every 10 s)
# and the TNC gets its whole set-up before anything else; pulled out and plugged in again, the same.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET TNCport /dev/ttyUSB0
SET TNCbaud 9600
CALL N0CALL
OWN 4230.00N/07130.00W-Port test
TNCDOWN No such file or directory
AT 5
DUMP missing
KEY Z
AT 6
DUMP hidden
AT 15
TNCUP
AT 40
DUMP back
TNCDOWN Input/output error
AT 45
DUMP lost
AT 52
TNCUP
AT 75
DUMP again
