# Every MAPS and PLOTS item on the demo's St. Louis map, with the shipped tables behind them: the
# mile-marker finder, the NWS overlay, the CAP grid of the St. Louis sectional, the call-area labels
# at a wide range, the items that need no table, and HELP-Maps. None of them may reach the error
# trap, whose "EH" would be the only sound of the run: the TNC port is off, so no packet cue sounds.
CLOCK 2026-12-22 14:30:00
SET TimeZone -6
SET TncPortOn 0
SET MapListName MID
SET ViewLat 38.63
SET ViewLon 90.3
SET ViewRange 32
CALL N0CALL
OWN 3836.42N/09015.54W-ZORP demo station, Tower Grove
AT 10
# MAPS-Mrkrs: I-55 in Missouri, mile 200, a line across the map near Arnold.
KEY M
KEY M
TYPE 55mo
TYPE 200
AT +3
# MAPS-Overlays-NWS, added to the station list: the St. Louis office at Weldon Spring is in view.
KEY M
KEY O
KEY N
KEY A
AT +3
DUMP overlay
AT +1
KEY Space
# PLOTS-CAPgrids-Automatic: the numbered 15-minute cells of the St. Louis sectional.
AT +3
KEY M
KEY P
KEY C
KEY A
AT +3
DUMP capgrid
# Out to range 512: the charts' names and, with SHOW-Callsigns, the call areas around the Midwest.
KEY PgUp
AT +3
KEY PgUp
AT +3
KEY PgUp
AT +3
KEY PgUp
AT +3
KEY M
KEY S
KEY C
AT +3
DUMP callareas
# The other items, back at the demo's range.
KEY PgDn
AT +3
KEY PgDn
AT +3
KEY PgDn
AT +3
KEY PgDn
AT +3
KEY M
KEY P
KEY G
AT +2
KEY M
KEY P
KEY F
AT +2
KEY M
KEY P
KEY R
AT +2
KEY M
KEY P
KEY T
AT +2
KEY M
KEY P
KEY P
AT +2
KEY M
KEY P
KEY D
KEY O
AT +2
KEY M
KEY P
KEY B
AT +2
KEY Space
AT +2
KEY M
KEY S
KEY M
AT +2
KEY Space
AT +2
KEY M
KEY F
KEY D
AT +2
KEY M
KEY F
KEY D
AT +2
KEY M
KEY L
AT +2
KEY M
KEY L
AT +2
KEY M
KEY U
AT +2
KEY M
KEY D
AT +2
KEY M
KEY H
AT +2
KEY M
KEY C
KEY D
AT +2
KEY M
KEY C
KEY L
AT +2
KEY Space
# HELP-Maps (from F1): the overview map CD.MAP at range 512.
AT +2
KEY F1
KEY M
AT +3
KEY PgDn
AT +3
KEY PgDn
AT +3
KEY PgDn
AT +3
KEY PgDn
AT +3
DUMP end
