#pragma once

#include "server/ServerValue.h"

#include <QtGlobal>

// The client's own bounds on what one reply of the record server may cost, so
// that a broken or hostile reply fails its call instead of exhausting memory.
// The largest record met in use is a few megabytes.

// The most bytes a reply may have as received, and after inflating.
constexpr qint64 MaxReplySize = qint64(64) * 1024 * 1024;
// A compressed reply may inflate to at most this many times its size.
constexpr qint64 MaxInflationRatio = 64;
// The most markup ("<") a SOAP reply may hold, which bounds its document tree.
constexpr qint64 MaxSoapReplyMarkup = 2'000'000;

// The memory the arrays of one reply may take as they are read. Each array
// takes its count times the memory of its element (twice its size, for the
// growth of the list) before any element is read; the total may not pass
// MaxReplySize. Raises EReplyTooLarge beyond it.
class TReplyArrayBudget
{
public:
    void Take(TWireType arrayType, qint64 count);

private:
    qint64 FLeft = MaxReplySize;
};
