# In a home just made, FILE-Load of a backup that does not exist finds the BAKS folder (made with
# the home) and says "NotFnd" for the name, not that the path is wrong.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
AT 3
KEY F
KEY L
TYPE NOSUCH
AT +1
DUMP load
