# The next start finds \CFIG821.ZRP: no question is asked and the answers of the set-up are in force.
CLOCK 2026-12-22 15:30:00
AT 5
DUMP again
