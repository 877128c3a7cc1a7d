# Works out averagehour.txt for work_and_rest.kxf by hand rules: a work day
# (day shift, start 08:00, end 16:00) with 400 at 07:00 and 420 at 12:00,
# and a rest day with 500 at 07:00 and 520 at 12:00. Bin k holds the clock
# times after 00:30 + 2k hours up to 02:30 + 2k hours, so 07:00 falls in
# bin 3 and 12:00 in bin 5. Kinds of day without values read 0.
def bins(at7, at12):
    b = [0] * 12
    b[3], b[5] = at7, at12
    return " ".join(str(v) for v in b)
shifts = [((0, 0, 0), (0, 0, 0), bins(0, 0)),      # rest: no work times
          ((8, 8, 8), (16, 16, 16), bins(400, 420)),  # work
          ((8, 8, 8), (16, 16, 16), bins(400, 420)),  # day
          ((0, 0, 0), (0, 0, 0), bins(0, 0)),        # afternoon
          ((0, 0, 0), (0, 0, 0), bins(0, 0))]        # night
shifts[0] = (shifts[0][0], shifts[0][1], bins(500, 520))
for start, end, pefs in shifts:
    print(*start)
    print(*end)
    print(pefs)
