REM One rest-work-rest complex over February 2019.
TARVO2SCORE "../data/kts/complex_february.kxf" "../data/kts/tarvo2score.txt"
