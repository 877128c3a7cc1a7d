#pragma once

#include "foundation/core/CheckedInt.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/VaskTypes.h"
#include "record/TarvoEnumerations.h"
#include "record/XmlDocument.h"

#include <QString>

#include <array>

// The measured values of a reading or a blow: one 32-bit float per reading
// type (0 means not measured), and the meter's verdict on each.

using TReadingValues = std::array<float, EnumCount<KDFReadingType>>;
using TReadingQualities = std::array<T3S, EnumCount<KDFReadingType>>;

// A reading type read from damaged data raises ERangeError before any array is touched.
inline int ReadingValueIndex(KDFReadingType t)
{
    CheckIndex(static_cast<int>(t), EnumCount<KDFReadingType>);
    return static_cast<int>(t);
}

// A value a reading or a blow may hold: a number whose magnitude, as a
// 32-bit float, is below 2147483647 (2147483647 itself becomes 2^31 as a
// float and is refused); never an infinity or not-a-number.
bool ReadingValueAllowed(float value);

// Raises the plain Exception "Readings over 2147483647are not allowed" (no
// blank before "are") unless ReadingValueAllowed(value).
void CheckReadingValue(float value);

// What a reader reports when it leaves a refused value at 0: the refusal's
// text, then ": the <type> value of <holder> at dd/mm/yyyy hh:nn is left at
// 0", holder being "the reading" or "blow <n> of the reading".
QString RefusedReadingValueText(KDFReadingType t, const QString& holder, TDateTime readingDateTime);

// The order of the ten values in a KDF reading line: PEF, FEV1, FEV6, FVC,
// FEF25, FEF50, FEF75, FEF2575, FEV3, PIF (not the ordinal order).
extern const std::array<KDFReadingType, EnumCount<KDFReadingType>> KDFLineValueOrder;

// The element name of a value in the XML documents: "pef", "fev1", ... "pif".
QString ReadingTypeXMLName(KDFReadingType t);
// The children of a list element (a reading's values or meter qualities, a
// blow's values) named after each reading type, by ReadingValueIndex: what
// FindNode(ReadingTypeXMLName(t)) gives, found in one walk over the children.
using TReadingTypeElements = std::array<TXmlNode, EnumCount<KDFReadingType>>;
TReadingTypeElements ReadingTypeElements(const TXmlNode& list);
// The word naming a value in reading messages: "Pef", "Fev1", ... "Pif".
QString ReadingTypeMessageWord(KDFReadingType t);
// The tag of a blow value in a DIF file: "BDPEF:", "BDFEV1:", ... "BDPIF:".
QString ReadingTypeDIFBlowTag(KDFReadingType t);
