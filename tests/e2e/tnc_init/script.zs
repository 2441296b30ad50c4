# Start-up sets the TNC up: three Ctrl-C and the long pause, the shipped INIT file of the TNC kind
# (its comment lines are not sent), UNPROTO, MYCALL, the alias and converse mode. Every line ends in
# one carriage return, after the 0.4 s a 1200-baud TNC gets for each. Two seconds after the set-up the
# own position goes out, once the wanted path has been given to the TNC. Then the operator quits with
# Q and a 10-minute TNC beacon (60 units of 10 s): the shipped RESTORE.TNC follows, and AUTOLF ON.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET TNCbaud 1200
SET UNPROTOpath  VIA WIDE2-2
CALL N0CALL
OWN 4230.00N/07130.00W-Init test
AT 20
DUMP sent
KEY Q
KEY Q
AT +1
TYPE 10
AT +8
