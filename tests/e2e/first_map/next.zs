# The configuration is read from the file: End returns to the view the station started with.
CLOCK 2026-12-22 15:30:00
AT 10
DUMP started
KEY PgUp
KEY PgUp
AT +1
KEY End
AT +1
DUMP home
