REM Readings of a non-linear Mini-Wright meter on the linear scale.
MILLERCORRECT "../data/kts/nonlinear_meter.kxf" "../data/kts/millercorrect.txt"
