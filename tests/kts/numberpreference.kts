REM Shares of the last two digits of ten readings.
NUMBERPREFERENCE "../data/kts/digits.kxf" "../data/kts/numberpreference.txt"
