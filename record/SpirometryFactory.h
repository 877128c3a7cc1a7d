#pragma once

#include "record/SpirometryItem.h"

#include <QAnyStringView>
#include <QString>

#include <cstdint>
#include <memory>

// The item factories. Each answers a new container that the caller owns
// until a timeline takes it in.

// An empty item of the kind, dated dt (stored directly, without the 1900
// check): a marker container for wake up, start work, end work, go to bed,
// medication and discontinuity, a reading, an interpreted reading or a custom
// container. oeNothing (or any value outside the enumeration) raises
// EKDFException "Unknown Event Type " + its ordinal + " in FactoryCreate.".
std::unique_ptr<TSpirometryContainer> FactoryCreate(TarvoEventType itemType, TDateTime dt = 0);

// A copy of v in a new container of v's kind, made without an edit.
std::unique_ptr<TSpirometryContainer> FactoryCreateCopy(const TSpirometryItemReadOnly& v);

// The item of a KDF item code: 0 to 7 give start work, wake up, go to bed,
// end work, medication, reading, interpreted reading and discontinuity; 8
// stands for oeNothing and raises as FactoryCreate does ("Unknown Event Type
// 0 in FactoryCreate."); any other code raises ERangeError.
std::unique_ptr<TSpirometryContainer> FactoryCreateFromKDFCode(int32_t code);

// The item whose XML element name is exactly name ("reading",
// "interpretedreading", "wakeup", "startwork", "endwork", "gotobed",
// "medication", "discontinuity", "custom"). Any other name, whatever its
// letter case, raises EKDFException "Unknown Event Type " + name + " in FactoryCreate.".
std::unique_ptr<TSpirometryContainer> FactoryCreateFromXMLName(QAnyStringView name);
