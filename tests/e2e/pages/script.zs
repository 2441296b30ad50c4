# The station list pages over a few heard stations: POSITIONS, HEARD, LATEST STATUS, DIGI-PATH and
# ALL, then the line cursor and a station's command menu. Each dump comes half a second after its
# key, once the key has been dispatched. The traffic starts once the TNC is set up and the first own
# report is out.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET ViewRange 64
CALL N0CALL
OWN 4230.00N/07130.00W-Home station
AT 12
TNC W1AW>ZORP,WIDE2-2:!4140.00N/07240.00W-Hello from W1AW
AT +1
TNC K1ABC-9>ZORP,W1XYZ-1*,WIDE2-1:=4215.50N/07105.25W>090/045Mobile
AT +1
TNC N2XYZ>ZORP,RELAY*:>Net tonight at 8
AT +1
TNC W1AW>ZORP,WIDE2-2:>Station status
AT +1
KEY P
AT +0.5
DUMP positions
KEY H
AT +0.5
DUMP heard
KEY L
AT +0.5
DUMP status
KEY D
AT +0.5
DUMP digipaths
KEY A
AT +0.5
DUMP allnew
KEY P
AT +0.5
KEY Down
KEY Down
KEY Down
KEY Enter
KEY a
AT +0.5
DUMP marked
QUIT
