# A scripted tour of ZORP on the demo traffic, with no window and no radio:
#
#     zorp --home /tmp/zorp-tour --headless --script DEMO/TOUR.ZS --dump /tmp/zorp-tour-dump
#
# (DEMO/TOUR.ZS of the data tree: data/DEMO/TOUR.ZS in the source tree, share/zorp/DEMO/TOUR.ZS when
# installed.) It plays a quarter of an hour of the demo's St. Louis traffic on the virtual clock, through
# the simulated TNC, in a few seconds of real time. The operator answers the welcome message, which is
# acknowledged, sends a bulletin, and visits every list page. Each stop leaves a dump folder in the dump
# directory: screen.txt is the text screen, screen.png the picture, stations.txt the station table,
# msgin.txt, msgout.txt, bulletins.txt and traffic.txt the messages and traffic, tnc-out.txt what was sent
# to the TNC. The folders are numbered in the order of the tour.

# The demo station, as "zorp --demo" sets it up: N0CALL in south St. Louis on the simulated TNC.
CLOCK 2026-12-22 14:30:00
SET TimeZone -6
SET TNCport sim:
SET UNPROTOpath  VIA WIDE1-1,WIDE2-1
SET MapListName MID
SET ViewLat 38.63
SET ViewLon 90.3
SET ViewRange 32
CALL N0CALL
OWN 3836.42N/09015.54W-ZORP demo station, Tower Grove

# Two minutes in: the metro map fills with digipeaters, homes, mobiles, a weather station, objects.
AT 120
KEY Space
AT +2
DUMP 01-map

# N0UCTY's welcome message arrives at about four minutes and the program acknowledges it. F2 answers
# the last message; N0UCTY acknowledges the answer a few seconds later.
AT 270
KEY F2
TYPE Thanks, hearing you fine via the downtown digi
# S writes a new line to any addressee: BLN1 makes it a bulletin, sent on a decaying schedule.
AT 300
KEY S
TYPE BLN1
TYPE Demo net on 146.940 tonight

# Ten minutes in, the pages. P: positions, then its second page.
AT 600
KEY P
AT +2
DUMP 02-positions
KEY PgDn
AT +2
DUMP 03-positions-page2
# J on the positions page: JUST the weather stations.
KEY J
KEY W
AT +2
DUMP 04-just-weather
# H: hourly activity; L: the latest status texts; D: the digipeater paths; A: all new texts in order.
KEY H
AT +2
DUMP 05-heard
KEY L
AT +2
DUMP 06-status
KEY D
AT +2
DUMP 07-digipaths
KEY A
AT +2
DUMP 08-allnew
# T: traffic between other stations; R: the messages page (the answer is marked *ACK*); B: bulletins,
# the demo's and ours; Alt-T: the telemetry of the Grafton solar site in engineering units.
KEY T
AT +2
DUMP 09-traffic
KEY R
AT +2
DUMP 10-messages
KEY B
AT +2
DUMP 11-bulletins
KEY Alt-T
AT +2
DUMP 12-telemetry
# V: the last packets heard, with their data.
KEY V
KEY D
AT +2
DUMP 13-view

# Back to the map and out to range 128 (PgUp), with the NWS forecast offices overlaid once (MAPS-
# Overlays-NWS, Onetime); then out to 512 with the call areas (MAPS-Show-Callsigns).
KEY Space
AT +2
KEY PgUp
AT +2
KEY PgUp
AT +2
KEY M
KEY O
KEY N
KEY O
AT +2
DUMP 14-nws-offices
KEY PgUp
AT +2
KEY PgUp
AT +2
KEY M
KEY S
KEY C
AT +2
DUMP 15-call-areas

# A few more minutes of traffic back on the metro map (PgDn), and the end: the last dump goes into
# the folder "end".
AT 900
KEY PgDn
AT +2
KEY PgDn
AT +2
KEY PgDn
AT +2
KEY PgDn
AT +2
DUMP end
