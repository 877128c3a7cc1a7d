REM Three rest days with a waking and three readings each.
AVERAGEHOURFROMWAKING "../data/kts/waking_steps.kxf" "../data/kts/averagehourfromwaking.txt"
AVERAGEHOURFROMWAKINGAREAS "../data/kts/waking_steps.kxf" "../data/kts/averagehourfromwakingareas.txt"
AVERAGEHOURAREAS "../data/kts/waking_steps.kxf" "../data/kts/averagehourareas.txt"
