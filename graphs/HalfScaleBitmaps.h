#pragma once

class TTarvoOptions;

// Sets the options' half-scale watermark bitmaps to the program's eight
// tiles, numbers 101 to 108 in that order: grey "HALF SCALE" on white, from
// 4:1 wide (400 x 100) through 3:1, 2:1, 4:3, 3:4, 1:2 and 1:3 to 1:4 tall
// (100 x 400). The start-up calls it once.
void LoadHalfScaleBitmaps(TTarvoOptions& options);
