# The output of a common USB GPS puck (a SiRF IV), as it sends it each second: GGA, GSA, three GSV and
# RMC, with decimal seconds, the NMEA 2.3 mode field, and a fix south of the equator and east of
# Greenwich. The station takes RMC only (GPS MODES), so the GGA and the satellite sentences pass by.
# The puck does not zero-pad speed and course ("0.89", "181.39"): the own row and the own report on
# the air carry the whole knots and degrees, 181/000, as a padded field gives them. Another station
# relays its own unpadded RMC, which reads 054/012.
CLOCK 2014-12-31 16:07:00
SET TimeZone 13
SET UNPROTOpath  VIA WIDE
SET GpsDevice -1
SET DevicePort COM2:
SET SensorRefreshPeriod 30
SET GpsSentenceMode -7
CALL ZL1XYZ
OWN 3747.00S/17518.00E>Mobile
AT 4
DEV $GPGGA,030721.000,3747.0876,S,17518.8934,E,1,07,1.2,41.3,M,25.2,M,,0000*73
DEV $GPGSA,A,3,05,13,15,20,21,24,29,,,,,,2.1,1.2,1.7*3B
DEV $GPGSV,3,1,11,05,26,126,38,13,54,048,42,15,47,271,40,20,35,227,37*7D
DEV $GPGSV,3,2,11,21,74,186,45,24,18,312,33,29,31,100,39,02,05,084,*70
DEV $GPGSV,3,3,11,18,09,215,,26,02,344,,30,11,154,*49
DEV $GPRMC,030721.000,A,3747.0876,S,17518.8934,E,0.89,181.39,311214,,,A*71
AT +1
TNC ZL1ABC-9>GPS,WIDE1-1:$GPRMC,030725.000,A,3747.9000,S,17519.1000,E,12.3,54.7,311214,,,A*76
AT 20
DUMP end
