# A new station on the USA map list: the list's default view, then the cursor walks east to Boston
# and the zoom keys close in on the metro area, with heard stations on the map.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
AT 15
DUMP usa
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 6
KEY 8
KEY PgDn
KEY Right
KEY Right
KEY Right
KEY Up
KEY Up
KEY Up
KEY PgDn
KEY PgDn
KEY PgDn
KEY PgDn
AT +1
TNC W1AW>ZORP,WIDE2-2:!4221.00N/07104.00W-Boston home
TNC K1ABC-9>ZORP,WIDE2-2:!4225.50N/07110.00W>090/035Mobile
TNC N1HULL>ZORP:!4218.00N/07055.00W_180/010g015t045
AT +2
DUMP boston
