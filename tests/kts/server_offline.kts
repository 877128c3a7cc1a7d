REM With no record server a check of the server fails, as this line expects.
TESTTARVOSERVERCALL "TServiceAuthenticationProxy" "SOAP" "TCallCheckServerOnline" "False"
