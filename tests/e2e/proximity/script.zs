# The proximity alarm measures from the own position given at start-up: a new station within the
# radius (0.5 degree) is marked "A" at once, one farther away is not.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET ProxRadius 0.5
CALL N0CALL
OWN 4230.00N/07130.00W-Home
AT 10
TNC K1ABC>ZORP:!4240.00N/07120.00W-Near
AT +1
TNC K2ABC>ZORP:!4130.00N/07130.00W-Far
AT +1
DUMP heard
