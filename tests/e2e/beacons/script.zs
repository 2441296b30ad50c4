# A fixed own station with a position and a status text beacons for an hour of virtual time: each
# report goes out quickly at first and then at ever longer intervals, up to the 600 s ceiling of a
# one-hop path. The status is entered through INPUT-MY-Status one second in.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET UNPROTOpath  VIA WIDE
CALL N0CALL
OWN 4230.00N/07130.00W-Fixed station
AT 1
KEY I
KEY M
KEY S
TYPE On the air from the shack
AT 3600
DUMP end
