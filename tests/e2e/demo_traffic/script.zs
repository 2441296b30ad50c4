# Ten minutes of the demo: the simulated TNC plays the shipped St. Louis traffic on the virtual
# clock, and the station table fills with its digipeaters, homes, mobiles, weather and objects;
# the demo station N0UCTY's welcome message reaches the operator.
CLOCK 2026-12-22 14:30:00
SET TimeZone -6
SET TNCport sim:
SET UNPROTOpath  VIA WIDE1-1,WIDE2-1
CALL N0CALL
OWN 3836.42N/09015.54W-ZORP demo station, Tower Grove
AT 600
DUMP end
