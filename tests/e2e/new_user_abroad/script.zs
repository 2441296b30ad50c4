# A new user abroad: the set-up is answered (TNC on COM1, the offered speed, VHF, another TNC, not dual
# band, a local clock one hour ahead of UTC, no second device) and the first map shows the default
# list, which maps the USA only, with the QTH prompt. The operator gives the own position with
# INPUT-MY-Posit (the symbol, course, speed, comment and time as they are) and confirms it: the set-up
# ends with the list whose smallest map there is smallest (MUC, the home's own list), read at once;
# the view stays where it was, so the new list's world map is drawn there, and the status line names
# the list. G and two Ctrl-PgDn bring the region's map of the own place. SETUP-SAVE keeps the list for
# the next start (next.zs).
CLOCK 2026-12-22 14:30:00
ANSWER Radio CALLSIGN = n0test
ANSWER Enter TNC port = 1
ANSWER TNC baud rate =
ANSWER Band HF or VHF =
ANSWER Type of TNC =
ANSWER Dual band KAM =
ANSWER PC clock in = l
ANSWER Time Zone = 1
ANSWER Other COMM port for a GPS/WX/DF = n
AT 15
DUMP first
KEY I
KEY M
KEY P
TYPE 4808.40N
TYPE 01134.80E
TYPE
TYPE
TYPE
TYPE
TYPE
KEY y
AT +1
DUMP chosen
KEY G
KEY Ctrl-PgDn
KEY Ctrl-PgDn
AT +1
DUMP closer
KEY Alt-S
KEY S
TYPE
AT +2
