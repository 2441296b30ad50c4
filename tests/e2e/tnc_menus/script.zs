# Menu changes that concern the TNC. A band change, a new AltNet destination and the Grid format set
# the TNC up again without its INIT file (Ctrl-C, UNPROTO, MYCALL, band commands, alias, converse);
# the Grid format puts the own locator into the destination. SETUP-TNC asks which INIT file to send
# and sends it in full. MODES-altNet (N) and MODES-RivOzi (Z) are chosen by their keys; with RivOzi
# on, SETUP-TNC leaves the port alone.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET UNPROTOpath  VIA RELAY,WIDE
CALL N0CALL
OWN 4230.00N/07130.00W-Menu test
ANSWER AltNet TO address = n0anet
AT 10
DUMP started
KEY C
KEY B
KEY H
AT +5
DUMP hf
KEY Alt-S
KEY M
KEY N
AT +5
DUMP altnet
KEY Alt-S
KEY F
KEY G
AT +5
DUMP grid
KEY Alt-S
KEY T
AT +2
DUMP asking
KEY Enter
AT +5
DUMP initfile
KEY Alt-S
KEY M
KEY Z
KEY Alt-S
KEY T
AT +5
DUMP rivozi
