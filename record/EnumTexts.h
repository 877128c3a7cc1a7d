#pragma once

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"

#include <QString>
#include <QStringList>

#include <cstddef>

// Building blocks of the display-text tables: each table is an array of
// texts in the ordinal order of its enumeration.

// The text of a value; an ordinal outside the table (damaged data) raises
// ERangeError rather than giving an empty text.
template <class E, std::size_t N> const QString& EnumText(E value, const QString (&texts)[N])
{
    CheckIndex(static_cast<int>(value), N);
    return texts[static_cast<int>(value)];
}

// The value whose text equals s exactly; otherwise a plain Exception with
// failurePrefix followed by s.
template <class E, std::size_t N>
E EnumFromText(const QString& s, const QString (&texts)[N], const QString& failurePrefix)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (texts[i] == s)
            return static_cast<E>(i);
    }
    throw Exception(failurePrefix + s);
}

// Clears list and adds the texts in ordinal order; for a table whose last
// value is "Various", that entry only when withVarious is set.
template <std::size_t N>
void FillEnumTexts(QStringList& list, const QString (&texts)[N], bool withVarious = true)
{
    list.clear();
    const std::size_t count = withVarious ? N : N - 1;
    for (std::size_t i = 0; i < count; ++i)
        list.append(texts[i]);
}
