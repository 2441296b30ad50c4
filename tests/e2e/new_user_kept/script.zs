# A new user answers the set-up (TNC on COM1, 9600 baud, VHF, a Kantronics, not dual band, a local
# clock eight hours behind UTC, no second device) and closes the program without SETUP-SAVE. The
# answers are written to \CFIG821.ZRP as the set-up ends, and the screen says so; the next start
# (next.zs) reads them and asks nothing, and the map still asks for the QTH, which is not known yet.
CLOCK 2026-12-22 14:30:00
AT 0.1
TYPE k1abc
TYPE 1
TYPE 9600
TYPE
TYPE k
TYPE
TYPE l
TYPE -8
TYPE n
AT 20
DUMP setup
