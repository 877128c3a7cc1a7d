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

// What running action raised, as "<class>: <message>"; "no error" when
// action returned.
inline QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.ClassName() + ": " + e.Message();
    }
    return QStringLiteral("no error");
}
