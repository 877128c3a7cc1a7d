#pragma once

#include "foundation/core/ScopedHook.h"

#include <QString>

#include <memory>

class TEprLookupTable;

// Decides about a value that an EPR lookup table does not hold. The standard
// decider asks nobody and answers quit; the windows library puts in the
// dialog that asks the user.
class IEprNewValueDecider
{
public:
    virtual ~IEprNewValueDecider() = default;
    // Answers the value to use: `val` itself as a new value, an existing
    // value of the table spelt differently, or empty text when it is to be
    // removed from the record (removed set; offered only with allowremove).
    // quit is set when the user cancelled. valuedesc names the kind of value
    // in the texts ("job", "company"...).
    virtual QString ConfirmValue(const QString& val, const QString& valuedesc, const TEprLookupTable& ds,
        bool& quit, bool allowremove, bool& removed) = 0;
};

// The decider in place.
IEprNewValueDecider& EprNewValueDecider();
// Puts a decider in place (none brings back the standard one); answers the one replaced.
std::unique_ptr<IEprNewValueDecider> SetEprNewValueDecider(std::unique_ptr<IEprNewValueDecider> decider);
using TScopedEprNewValueDecider = TScopedHook<std::unique_ptr<IEprNewValueDecider>, SetEprNewValueDecider>;
