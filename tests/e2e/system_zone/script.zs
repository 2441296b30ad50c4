# The machine knows its zone (here America/New_York, as TZ would name it): a new home takes the
# system's offset as its default TimeZone and follows it, so when summer time begins at 02:00 local
# time the offset becomes -4 and the Zulu time runs on without a jump.
ZONE America/New_York
CLOCK 2026-03-08 01:58:00
AT 0.1
TYPE k1abc
TYPE n
TYPE l
TYPE
TYPE n
AT 20
DUMP winter
AT 150
DUMP summer
