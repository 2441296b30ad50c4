# Numbers beyond single precision are bad values wherever they come from: a configuration file with
# 1E39 for the longest packet period and the time zone, a backup whose view line says 1E39, packets
# with an altitude of 1E39 feet or 3E38 metres, telemetry scaled by 1E38 and shown on the telemetry
# page, and 1E39 typed as the time zone. The station starts, reads them as it reads garbage (zero) and
# goes on; the configuration it saves starts it again.
CLOCK 2026-12-22 14:30:00
AT 5
TNC W1ABD>ZORP:$PGRMZ,1E39,f,3
AT +1
TNC W2ABD>ZORP:$GPGGA,193100,4232.000,N,07133.000,W,1,07,1.1,3E38,M,,M,,*00
AT +1
TNC W3ABD>ZORP::W3ABD    :EQNS.1E38,0,0,0,1,0,0,1,0,0,1,0,0,1,0
AT +1
TNC W3ABD>ZORP:T#001,255,000,000,000,000,00000000
AT +2
DUMP heard
KEY Alt-T
AT +2
DUMP telemetry
KEY Esc
AT +2
KEY Alt-S
KEY O
KEY Z
TYPE 1E39
AT +2
KEY Alt-S
KEY S
TYPE
AT +5
DUMP end
