# Pasted text is typed into the prompt that reads a line, as keys, less what the line would not take;
# on the map it is no command at all. The message entry shows its cursor where the next character goes.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Paste test
AT 3
PASTE QX
KEY S
AT +1
PASTE w1abc-9\x1b\r\nSECOND LINE
AT +1
DUMP addressee
KEY Enter
AT +1
DUMP text
PASTE Hello\tfrom the clipboard
AT +1
KEY Enter
AT +2
DUMP end
