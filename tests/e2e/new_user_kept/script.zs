# A new user answers the set-up (TNC on COM1, 9600 baud, VHF, a Kantronics, not dual band, a local
# clock eight hours behind UTC, no second device) and closes the program without SETUP-SAVE. The
# answers are written to \CFIG821.ZRP as the set-up ends, and the screen says so; the next start
# (next.zs) reads them and asks nothing, and the map still asks for the QTH, which is not known yet.
CLOCK 2026-12-22 14:30:00
ANSWER Radio CALLSIGN = k1abc
ANSWER Enter TNC port = 1
ANSWER TNC baud rate = 9600
ANSWER Band HF or VHF =
ANSWER Type of TNC = k
ANSWER Dual band KAM =
ANSWER PC clock in = l
ANSWER Time Zone = -8
ANSWER Other COMM port for a GPS/WX/DF = n
AT 20
DUMP setup
