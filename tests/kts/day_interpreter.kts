REM Wake-to-wake days, their explanations and the work periods of each exposure.
REM three_work_days: 1 to 3 March 2024, each day wake 06:00, reading 06:30 (400, 410, 420),
REM work 08:00 to 16:00 (Bakery, Bakery, Office), reading 12:00, bed 22:00.
REM The first wake-up follows an unknown day, so its reading is no waking reading;
REM the next two have their 06:30 readings; the closing wake-up on 4 March gets
REM one created from the nearest genuine work waking reading, 420.
WAKINGREADING "../data/kts/three_work_days.kxf" "../data/kts/waking_readings.txt"
REM Work days run from one start of work to a second before the next one (rule 4).
INTERPRETATION "../data/kts/three_work_days.kxf" "../data/kts/interpretation_4.txt"
REM With only Bakery included the Office start and end of work are left out.
WORKEXPOSURE "../data/kts/three_work_days.kxf" "../data/kts/work_exposures.txt"
REM no_waking_reading: wake 06:00, readings 06:30 and 10:00, work 13:31 to 20:00, bed 23:00.
REM Rule 6 leaves out the rest before work (no rest waking reading, type 3) from
REM 06:00:01; rule 7 leaves out the work day (no waking reading, type 3) from 13:31.
INTERPRETATIONMESSAGE "../data/kts/no_waking_reading.kxf" "../data/kts/messages.txt"
REM A step whose only period was left out has its explanation and no day: rule 7 above.
INTERPRETATION "../data/kts/no_waking_reading.kxf" "../data/kts/interpretation_7_left_out.txt"
REM removed_rest_day: 1 March wake 06:00 (reading 06:30), work 08:00 to 16:00, bed 22:00;
REM 2 March wake 06:00 (waking reading 06:30), bed 10:00, wake 18:00 (waking reading 18:30),
REM night work 22:00 to 06:00, bed 08:00 on 3 March. The rest day of 2 March is removed
REM (rule 0, type 0): bed at 10:00 is 2 h after the end of the work day (T = 2 March 08:00,
REM a day after the start of work), under 3 h 30 min, and the start of work is 4 h after
REM waking, under 7 h 30 min. Rule 0 builds no day, so only its explanation is compared.
INTERPRETATION "../data/kts/removed_rest_day.kxf" "../data/kts/interpretation_0.txt"
REM Calendar days of three_work_days: sleeps 00:00 to 06:00 and 22:00 to the end of
REM the day (the last night too), so 8 hours a day; work 08:00 to 16:00.
SLEEPINGLENGTHS "../data/kts/three_work_days.kxf" "../data/kts/sleeping_lengths.txt"
WORKINGLENGTHS "../data/kts/three_work_days.kxf" "../data/kts/working_lengths.txt"
REM one_low_reading: five readings a day on 1 and 2 March, the last of 200, the others 400.
DAYEXCLUDE "../data/kts/one_low_reading.kxf" "../data/kts/day_readings.txt"
REM Limits worked out by extreme_readings_expected.py; only the 200 reading lies outside.
EXTREMEREADINGS "../data/kts/one_low_reading.kxf" "../data/kts/extreme_readings.txt"
REM two_low_readings: seven readings a day on 1 and 2 March, 200 at 19:00, the others 400.
EXTREMEREADINGS "../data/kts/two_low_readings.kxf" "../data/kts/two_extreme_readings.txt"
REM Error bars worked out by hourly_error_bars_expected.py: every calendar day is a
REM working day, so the rest curves are empty.
HOURLYERRORBARS "../data/kts/three_work_days.kxf" "../data/kts/hourly_error_bars.txt"
HOURLYFROMWAKINGERRORBARS "../data/kts/three_work_days.kxf" "../data/kts/hourly_from_waking_error_bars.txt"
REM No rest days: the rest analyses of variance have no groups, so the timepoint
REM tests stop at once; every clock bin stays Not Sure and no step from waking is compared.
TIMEPOINT "../data/kts/three_work_days.kxf" "../data/kts/timepoint_no_rest.txt"
TIMEPOINTFROMWAKING "../data/kts/three_work_days.kxf" "../data/kts/timepoint_from_waking_no_rest.txt"
REM Version 2: bins not compared keep the required drop -1; no step from waking is compared.
TIMEPOINTV2 "../data/kts/three_work_days.kxf" "../data/kts/timepoint_v2_no_rest.txt"
TIMEPOINTV2FROMWAKING "../data/kts/three_work_days.kxf" "../data/kts/timepoint_v2_from_waking_no_rest.txt"
REM 252: the one work period of three days becomes five day-shift days: copy of day 1,
REM day 1 to 2 condensed, copy of day 2, day 2 to 3 condensed, copy of day 3. A condensed
REM day holds the mean of the daily minima, 3 x the mean of the readings minus both, and the
REM mean of the daily maxima: 375 390 405 and 365 390 415.
252 "../data/kts/three_work_days.kxf" "../data/kts/two_five_two.txt"
