#pragma once

#include "server/ServerTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>

// The wire types of the service definition. The order is that of the
// alternatives of TServerValue.
enum class TWireType {
    Integer,
    Boolean,
    AnsiString,
    DateTime,
    Binary,
    ttarvologininfo,
    ttarvosays,
    ttarvoopenfile,
    ttarvopersonaldetailsfilebackup,
    ttarvouseractivity,
    integers,
    ttarvoopenfiles,
    ttarvopersonaldetailsfilebackups,
    ttarvouseractivities,
};

// One value of a request or reply: its alternative is its wire type.
// An AnsiString is held as text; the codecs take it through the 8-bit code page.
using TServerValue = std::variant<int32_t, bool, QString, TDateTime, QByteArray, ttarvologininfo, ttarvosays,
    ttarvoopenfile, ttarvopersonaldetailsfilebackup, ttarvouseractivity, integers, ttarvoopenfiles,
    ttarvopersonaldetailsfilebackups, ttarvouseractivities>;

inline TWireType WireTypeOf(const TServerValue& value)
{
    return static_cast<TWireType>(value.index());
}

// An empty value of the type (0, false, "", a nil Binary, an empty struct or array).
TServerValue EmptyValue(TWireType type);

bool IsStructType(TWireType type);
bool IsArrayType(TWireType type);
// The element type of an array type.
TWireType ArrayElementType(TWireType arrayType);

// The elements of an array value; Append adds one of the element type.
int ArrayCount(const TServerValue& array);
TServerValue ArrayItem(const TServerValue& array, int index);
void ArrayAppend(TServerValue& array, const TServerValue& item);
// The size in memory of one element of the array type.
qsizetype ArrayElementSize(TWireType arrayType);
