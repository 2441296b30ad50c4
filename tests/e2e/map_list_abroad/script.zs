# A station abroad whose configuration names the default list, which maps the USA only. Start-up finds
# no map of that list at the station's own place, reads every list in MAPLISTS and takes the one whose
# smallest map there is smallest (MUC, the home's own list here). The view the station has stays, and
# the closest view shows the city map; PgUp shows the region's map of the same list.
CLOCK 2026-12-22 14:30:00
CALL N0TEST
OWN 4808.40N/01134.80E-Munich
SET ViewLat 48.14
SET ViewLon -11.58
SET ViewRange 8
AT 5
DUMP start
KEY PgUp
AT +1
DUMP region
