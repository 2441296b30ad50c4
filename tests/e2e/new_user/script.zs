# A first start without a configuration file: the new-user set-up asks its questions and takes the
# typed answers (TNC on COM1 at the offered speed, VHF, a Kantronics, not dual band, a local clock
# eight hours behind UTC, no second device); the set-up writes \CFIG821.ZRP as it ends and SETUP-SAVE
# writes it again, and the next start (next.zs) reads it without asking anything.
CLOCK 2026-12-22 14:30:00
ANSWER Radio CALLSIGN = k1abc
ANSWER Enter TNC port = 1
ANSWER TNC baud rate =
ANSWER Band HF or VHF =
ANSWER Type of TNC = k
ANSWER Dual band KAM =
ANSWER PC clock in = l
ANSWER Time Zone = -8
ANSWER Other COMM port for a GPS/WX/DF = n
AT 20
DUMP setup
KEY Alt-S
KEY S
TYPE
