# The next start reads the saved configuration: the list the set-up chose, at the station's own view.
CLOCK 2026-12-22 15:30:00
AT 5
DUMP again
