# The next start reads the names back from \CFIG821.ZRP and opens those ports.
CLOCK 2026-12-22 15:30:00
AT 5
DUMP again
