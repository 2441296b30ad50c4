# The demo's conversation: N0UCTY's welcome message arrives through the simulated TNC and is
# acknowledged, so N0UCTY stops retrying it; the operator answers with F2, N0UCTY acknowledges the
# answer a few seconds later, and the answer is marked acknowledged.
CLOCK 2026-12-22 14:30:00
SET TimeZone -6
SET TNCport sim:
SET UNPROTOpath  VIA WIDE1-1,WIDE2-1
CALL N0CALL
OWN 3836.42N/09015.54W-ZORP demo station, Tower Grove
AT 270
KEY F2
TYPE Thanks, hearing you fine via the downtown digi
AT 900
DUMP end
