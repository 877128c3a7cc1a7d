REM A day-shift work day and a rest day, two readings each.
AVERAGEHOUR "../data/kts/work_and_rest.kxf" "../data/kts/averagehour.txt"
QUALITY "../data/kts/work_and_rest.kxf" "../data/kts/quality.txt"
DIURNALVARIATION "../data/kts/work_and_rest.kxf" "../data/kts/diurnalvariation.txt"
AVERAGEBYDAYOFPERIOD "../data/kts/work_and_rest.kxf" "../data/kts/averagebydayofperiod.txt"
