# A station sends this station a message, which is acknowledged at once; the same packet heard again
# is answered by the delayed acknowledgement only. The operator answers with F2 (the reply goes to
# the last sender without asking for the call); the reply goes out at once, is retried on its growing
# interval, and retires when the other station's acknowledgement arrives: nothing is sent after it.
CLOCK 2026-12-22 14:30:00
SET TimeZone -5
CALL N0CALL
OWN 4230.00N/07130.00W-Messaging test
AT 5
TNC W1ABC>ZRP830,WIDE1-1*::N0CALL   :Are you on the air?{12
AT +3
DUMP received
AT +12
TNC W1ABC>ZRP830,WIDE1-1*::N0CALL   :Are you on the air?{12
AT +5
KEY F2
TYPE Yes, loud and clear
AT +60
DUMP retried
AT +2
TNC W1ABC>ZRP830,WIDE1-1*::N0CALL   :ack0
AT +120
DUMP end
