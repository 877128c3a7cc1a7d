#pragma once

#include "record/TarvoEnumerations.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// What each reading type is called, how its values are shown and typed in,
// and how graphs and the digit-preference analysis scale it.

// The short name: "PEF", "FEV1", ... "FEF2575", "PIF".
QString ReadingTypeName(KDFReadingType t);
// "Peak Expiratory Flow (PEF) Litres / Minute", ...
QString ReadingTypeTitle(KDFReadingType t);
// "PEF (L/Min)", "FEV1 (L)", ...
QString ReadingTypeTitleShort(KDFReadingType t);
// "l/min" for the flows, "l" for the volumes.
QString ReadingTypeUnits(KDFReadingType t);
// The printf-style format of one value: "%-.0f" for the flows, "%-1.2f"
// for the volumes (neither the "-" nor the width changes the text).
QString ReadingTypeFormat(KDFReadingType t);
// retInteger for PEF only.
KDFReadingEntryType ReadingTypeEntryType(KDFReadingType t);
// Whether values are typed in tens: the flows.
bool ReadingTypeX10Entry(KDFReadingType t);
// Spacing of the major graduations of a value axis: 20 for the flows,
// 0.1 for FEV1 and 0.2 for the other volumes.
double ReadingTypeMajorUnit(KDFReadingType t);
// The factor a value is scaled by before its last digits are counted for
// digit preference: 1 for the flows, 100 for the volumes.
int32_t ReadingTypeNumPrefMultiplier(KDFReadingType t);
// The titles of the two digit-preference columns: "Ones Frequency" and
// "Tens Frequency" for the flows, "Hundredths Frequency" and "Tenths
// Frequency" for the volumes.
QString ReadingTypeOnesNumPrefTitle(KDFReadingType t);
QString ReadingTypeTensNumPrefTitle(KDFReadingType t);

// A value through its type's format, without regard to the process locale:
// a PEF of 450 gives "450", an FEV1 of 3.456 gives "3.46" (halves away from zero).
QString FormatReadingTypeValue(KDFReadingType t, double value);

// The type whose name, lower-cased (A to Z only), equals s: "fev1" gives
// ortFEV1 but "FEV1" fails. Failure raises a plain Exception
// "Invalid type in LowerCaseStringToReadingType: " + s.
KDFReadingType LowerCaseStringToReadingType(const QString& s);

// Clears the list and adds the ten names in ordinal order.
void FillReadingTypeStrings(QStringList& list);
