REM Lines that need no record server and no record calculation.
ECHO Test-script runner: basic lines
rem Lower-case command words are the same commands.
echo
TESTTARVOSERVERCALL "TServiceAuthenticationProxy" "BIN" "TCallLogin" "True"
