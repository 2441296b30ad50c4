# The configuration saved after the bad values starts the station again.
CLOCK 2026-12-22 15:30:00
AT 5
DUMP again
