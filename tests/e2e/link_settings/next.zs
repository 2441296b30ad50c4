# The next start reads the settings back; the login's prompt shows it masked, and Enter keeps it.
CLOCK 2026-12-22 15:30:00
AT 3
KEY Alt-S
KEY C
KEY N
AT +1
DUMP ask
KEY Enter
TYPE
AT +1
DUMP again
