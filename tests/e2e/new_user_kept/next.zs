# The next start: no question is asked, the set-up's answers are in force.
CLOCK 2026-12-22 15:30:00
AT 5
DUMP again
