REM The driver must answer failure for this script: its middle line names the null
REM device, which is no regular file, as its expected-values file. The path climbs
REM to the root from wherever the project lies (steps beyond the root stay there).
ECHO before
AVWORKREST "../../data/kts/work_and_rest.kxf" "../../../../../../../../../../../../../../../../../../../../dev/null"
ECHO after
