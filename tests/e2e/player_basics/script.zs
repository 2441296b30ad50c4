# The player's own commands: a fixed clock, settings, the own call and position, timed input on the
# TNC port, a key, and dumps along the way (the last one, "end", comes 2 s after the last command).
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET ViewRange 512
SET UNPROTOpath  VIA WIDE1-1
CALL N0CALL
OWN 4230.00N/07130.00W-Test station # the rest of the line is text
AT 1
TNC W1AW>ZORP,WIDE2-2:!4140.00N/07240.00W-Hello
KEY Esc
DUMP mid
AT +2
DUMP late
