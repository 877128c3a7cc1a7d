#pragma once

#include "record/SpirometryItem.h"

// The order of a timeline: by date-time (compared in whole milliseconds),
// and at equal date-times by kind: wake up, start work, readings and
// interpreted readings, medication, end work, go to bed, discontinuity,
// custom. Answers a negative number when a goes first, a positive one when b
// does, 0 for equal keys (two readings at the same time: either order is
// right). An item of type oeNothing raises the plain Exception "Invalid
// record code in CompareKDFRecords".
int CompareKDFRecords(const TSpirometryItemReadOnly& a, const TSpirometryItemReadOnly& b);
