#pragma once

#include <QPixmap>

class TImageList;

// The pictures of the marginal decisions window, drawn here so that the
// program ships none.

// Adds one 32 x 32 picture per kind of explanation, in the order of
// TExplanationType, so that a picture's index is its ExpType: a round sign
// in the kind's colour with its letter (E complex excluded, C complex
// created, F first day left out, L left out, K kept in, S unusually short,
// U unusually long, M combination).
void AddMarginalWarningPictures(TImageList& list);

// The warning sign of a record whose markers are in the wrong order, size x size.
QPixmap WrongOrderPicture(int size);
