#pragma once

class TImageList;

// Draws the data sheet's seven event pictures (16 by 16) into the list, in
// the order of their picture numbers: wake up, start work, end work, go to
// bed, medication, two or more markers in one cell, discontinuity.
void AddEventPictures(TImageList& list);
