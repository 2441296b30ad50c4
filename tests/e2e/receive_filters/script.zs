# The ZORP-only filter ("Other/BCNS", on by default): a line to an unrecognised destination is
# rejected with "To?" and makes no row, while a recognised class (BEACON) is heard. Turned off with
# CONTROLS-Filters-Other, the same line is heard and the status line says OTHR. With the filter on
# again, game mode (OTHER-Game) hears only "GA" destinations and tells the TNC its destination GAME.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Filter test
AT 10
TNC K4ABC>NOCALL:>no class
AT +1
DUMP rejected
TNC K1ABC>BEACON:>beacon class
AT +1
DUMP default
KEY C
KEY F
KEY O
AT +1
TNC K4ABC>NOCALL:>now heard
AT +1
KEY Tab
AT +0.5
DUMP other
KEY C
KEY F
KEY O
AT +1
KEY Alt-S
KEY O
KEY G
AT +5
TNC K5ABC>ZORP:=4231.00N/07131.00W-not a game
AT +1
DUMP notgame
TNC K6ABC>GAME:=4232.00N/07132.00W-       Move # 7
AT +1
DUMP game
