# The KISS parameters and a feed's login are set from SETUP-Comm: the login is typed and shown
# masked, never in the clear. SETUP-SAVE writes them as later lines of the configuration file, and
# the next start (next.zs) reads them back and shows the login masked again.
CLOCK 2026-12-22 14:30:00
CALL K1ABC
ANSWER KISS TXDELAY = 30
ANSWER KISS persistence =
ANSWER KISS slot time = 10
ANSWER KISS TXtail = -
ANSWER Digipeat for MYCALL = y
AT 3
KEY Alt-S
KEY C
KEY K
AT +1
KEY Alt-S
KEY C
KEY N
PASTE LOGIN {MYCALL} 24680 zorp
AT +1
DUMP typing
KEY Enter
TYPE y
AT +1
KEY Alt-S
KEY S
TYPE
AT +2
DUMP saved
