# A feed's login holds the operator's passcode: the dump shows it masked, as the set-up screen does,
# since dumps are what go with a bug report.
CLOCK 2026-12-22 14:30:00
CALL N0CALL
SET TNCtype 6
SET NetLogin LOGIN {MYCALL} 48213
AT 3
QUIT
