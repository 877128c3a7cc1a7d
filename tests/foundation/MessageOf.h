#pragma once

#include "foundation/core/Exceptions.h"

#include <QString>

#include <functional>

// The message of the Exception that running f raised; "<nothing raised>"
// when f returned.
inline QString MessageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<nothing raised>");
}
