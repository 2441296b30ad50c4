# An Ultimeter 2000 on the device port turns the own station into a weather station: its logger
# records (each line begins with the line feed that ended the one before) become the own weather
# text, and the own position report carries it.
CLOCK 2026-12-22 14:30:00
SET WxDevice -1
SET RainUnits 100
SET SensorRefreshPeriod 10
SET DevicePeriod 20
CALL N0CALL
OWN 4230.00N/07130.00W_Weather station
# wind 16 km/h peak, from 270, 75.0 F, rain counter 18, 1012.9 mb, 50 % humidity
AT 20
DEV \n!!00A000C002EE00122791000001F4000000000000
AT +15
DEV \n!!00A000C002EE00132791000001F4000000000000
AT +90
DUMP end
