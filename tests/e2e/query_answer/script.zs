# Another station's general query brings the own position and status forward: with no position in
# the query every station answers, within 5 to 65 s on VHF and the status 4 s after the position.
# Before the query the reports are far apart; the operator's own area query goes out through XMT.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET UNPROTOpath  VIA WIDE
CALL N0CALL
OWN 4230.00N/07130.00W-Fixed station
AT 1
KEY I
KEY M
KEY S
TYPE Listening on 145.01
AT 1500
TNC W1AW>ZORP,WIDE*:?ZORP?
AT +80
KEY X
KEY Q
TYPE 30
AT +10
DUMP end
