#pragma once

#include "record/TarvoEnumerations.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The meters a record's readings come from: their names, their codes in the
// DIF companion file ("METERTYPE:") and the conversion of non-linear readings.

// "Unknown", "Mini-Wright Linear", "Mini-Wright Non Linear", "EasyOne",
// "Ferraris Piko-1", "Vitalograph Diary", "MicroMedical Spida 5",
// "Mini-Wright Digital", "Asma1", "Other Non Linear", "Other Linear", "Various".
QString MeterTypeToString(TarvoMeterType m);
// The meter whose name equals s; otherwise a plain Exception
// "Cannot convert to an Tarvo Meter type: " + s.
TarvoMeterType StringToMeterType(const QString& s);
// Clears the list and adds the names in ordinal order, "Various" only when asked.
void FillMeterTypeStrings(QStringList& list, bool withVarious);

// The DIF code: unknown 3, Mini-Wright linear 7, Mini-Wright non-linear 0,
// EasyOne 4, Piko-1 5, Vitalograph Diary 6, Spida 5 9, Mini-Wright Digital 10,
// Asma1 11, other non-linear 1, other linear 2, various 8.
int32_t MeterTypeToDIFCode(TarvoMeterType m);
// The other way for codes 0 ... 11; any other code raises ERangeError.
TarvoMeterType DIFCodeToMeterType(int32_t code);

// A reading taken on a non-linear meter scale, on the linear scale. Only the
// non-linear Mini-Wright is known: its PEF x becomes
// 0.000859 x^2 + 0.400892 x + 31.2, every other reading type 0. Any other
// meter raises a plain Exception "Cannot linearise this type of meter.".
double LineariseReading(TarvoMeterType meter, KDFReadingType readingType, double value);
