#pragma once

#include <cstdint>

// The answer of a yes/no/cancel question that may offer "to all" answers.
enum TDialogReturnType : uint8_t { rtYes, rtNo, rtCancel, rtYesAll, rtNoAll, rtCancelAll };

// Reduces a "to all" answer to its single form (rtYesAll to rtYes, rtNoAll to
// rtNo, rtCancelAll to rtCancel); the others are returned unchanged.
constexpr TDialogReturnType BasicReturnType(TDialogReturnType answer)
{
    switch (answer) {
    case rtYesAll:
        return rtYes;
    case rtNoAll:
        return rtNo;
    case rtCancelAll:
        return rtCancel;
    default:
        return answer;
    }
}
