#pragma once

#include "foundation/core/Exceptions.h"

#include <QString>

// What running f raised, as "<class>: <message>", so one comparison checks
// both the exception class and its text; "nothing" when f returned.
template <class F> QString RaisedText(F&& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.ClassName() + QStringLiteral(": ") + e.Message();
    }
    return QStringLiteral("nothing");
}
