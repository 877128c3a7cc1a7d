#pragma once

#include "foundation/core/Exceptions.h"

#include <QString>

// What running an action raised, as one value a test compares:
//
//   EXPECT_EQ(MessageOf([&] { list.Delete(9); }), "List index out of bounds (9)");
//   EXPECT_EQ(ErrorOf([&] { list.Delete(9); }), "EListError: List index out of bounds (9)");
//   EXPECT_EQ(MessageOf([&] { list.Delete(0); }), NothingRaised);
//
// MessageOf<E> catches only E, so an exception of another class escapes and fails the test.

// What both answer when the action returned.
inline const QString NothingRaised = QStringLiteral("<nothing raised>");

// The message of the exception of class E that running action raised.
template <class E = Exception, class F> QString MessageOf(F&& action)
{
    try {
        action();
    } catch (const E& e) {
        return e.Message();
    }
    return NothingRaised;
}

// The class and message of the Exception that running action raised, as "<class>: <message>",
// so that one comparison checks both.
template <class F> QString ErrorOf(F&& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.ClassName() + QStringLiteral(": ") + e.Message();
    }
    return NothingRaised;
}
