# A new user's first map: the QTH prompt and the map-list lines are shown, and the place names are
# there without pressing Space. Ctrl-PgDn, which the prompt names, zooms in by 8. After F10 (doze),
# Space brings the map back as the page on screen, so PgUp zooms again. SETUP-SAVE writes the
# configuration; the next start (next.zs) reads it and End returns to the view it started with.
CLOCK 2026-12-22 14:30:00
AT 0.1
TYPE k1abc
TYPE 1
TYPE
TYPE
TYPE
TYPE
TYPE l
TYPE -5
TYPE n
AT 15
DUMP first
KEY Ctrl-PgDn
AT +1
DUMP closer
KEY F10
KEY Space
AT +1
KEY PgUp
AT +1
DUMP awake
KEY Alt-S
KEY S
TYPE
AT +2
