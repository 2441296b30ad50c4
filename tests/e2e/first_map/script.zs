# A new user's first map: the QTH prompt and the map-list lines are shown, and the place names are
# there without pressing Space. Ctrl-PgDn, which the prompt names, zooms in by 8. After F10 (doze),
# Space brings the map back as the page on screen, so PgUp zooms again. SETUP-SAVE writes the
# configuration; the next start (next.zs) reads it and End returns to the view it started with.
CLOCK 2026-12-22 14:30:00
ANSWER Radio CALLSIGN = k1abc
ANSWER Enter TNC port = 1
ANSWER TNC baud rate =
ANSWER Band HF or VHF =
ANSWER Type of TNC =
ANSWER Dual band KAM =
ANSWER PC clock in = l
ANSWER Time Zone = -5
ANSWER Other COMM port for a GPS/WX/DF = n
AT 15
DUMP first
KEY Ctrl-PgDn
AT +1
DUMP closer
KEY F10
KEY Space
AT +1
KEY PgUp
AT +1
DUMP awake
KEY Alt-S
KEY S
TYPE
AT +2
