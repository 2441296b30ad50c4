# A GPS on the device port moves the own station: the receiver reports a first fix (RMC), then a
# GGA completed by its VTG one cycle later; the own row follows each, and the own position packet
# goes out from each GPS position in turn.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
SET UNPROTOpath  VIA WIDE
SET GpsDevice -1
SET DevicePort COM2:
SET SensorRefreshPeriod 30
CALL N0CALL
OWN 4230.00N/07130.00W>Mobile
AT 5
DEV \n$GPRMC,193005,A,4231.500,N,07132.250,W,035.0,090.0,221226,015.0,W*00
AT +1
DUMP first
AT 60
DEV $GPGGA,193100,4232.000,N,07133.000,W,1,07,1.1,120,M,,M,,*00
DEV $GPVTG,180.0,T,,M,012.0,N,022.2,K*00
AT 1200
DUMP end
