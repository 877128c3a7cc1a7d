REM Mean PEF of a work day (400, 420) and of a rest day (500, 520); a day needs an event to count as rest.
AVWORKREST "../data/kts/work_and_rest.kxf" "../data/kts/avworkrest.txt"
