# The output of a handheld receiver of the NMEA 2.3 kind: RMC and VTG with their mode fields, GGA, and
# proprietary sentences (estimated error, altitude, datum) among them, south of the equator and east
# of Greenwich. Its VTG does not zero-pad ("54.7", "12.3"): the GGA fix it completes, and the own
# report on the air, read 054/012.
CLOCK 2014-12-31 16:07:00
SET TimeZone 13
SET UNPROTOpath  VIA WIDE
SET GpsDevice -1
SET DevicePort COM2:
SET SensorRefreshPeriod 30
CALL ZL1XYZ
OWN 3747.00S/17518.00E>Mobile
AT 4
DEV $GPRMC,030704,A,3748.1210,S,17519.4420,E,12.3,54.7,311214,19.6,E,A*39
DEV $GPGGA,030704,3748.1210,S,17519.4420,E,1,08,0.9,40.0,M,25.2,M,,*6C
DEV $GPVTG,54.7,T,35.1,M,12.3,N,22.8,K,A*2A
DEV $PGRME,15.0,M,45.0,M,25.0,M*1C
DEV $PGRMZ,131,f,3*18
DEV $PGRMM,WGS 84*06
AT 20
DUMP end
