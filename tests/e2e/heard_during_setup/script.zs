# Frames the TNC hears while it is being set up at start are not its answers: they are decoded once
# the start is done, in the order heard, and the TNC's own replies meanwhile are not taken for frames.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
OWN 4230.00N/07130.00W-Home
AT 1.5
TNC K1ABC>ZORP,WIDE2-2:!4140.00N/07240.00W-First
TNC cmd:MONITOR was OFF
AT 2.5
TNC W2XYZ>ZORP,WIDE2-2:!4141.00N/07241.00W-Second
TNCRAW cmd:
AT 6
DUMP end
