REM The driver must answer failure for this script: its middle line has no arguments.
ECHO before
AVERAGEHOUR
ECHO after
