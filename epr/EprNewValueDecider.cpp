/*
 * Keeps one decider for the whole process in a function-local static; it starts as one that sets
 * quit, so a value missing from a table ends the lookup pass until another decider is put in.
 */
#include "epr/EprNewValueDecider.h"

#include <utility>

namespace {

class TQuittingDecider : public IEprNewValueDecider
{
public:
    QString ConfirmValue(
        const QString& val, const QString&, const TEprLookupTable&, bool& quit, bool, bool& removed) override
    {
        quit = true;
        removed = false;
        return val;
    }
};

std::unique_ptr<IEprNewValueDecider>& Decider()
{
    static std::unique_ptr<IEprNewValueDecider> decider = std::make_unique<TQuittingDecider>();
    return decider;
}

} // namespace

IEprNewValueDecider& EprNewValueDecider()
{
    return *Decider();
}

std::unique_ptr<IEprNewValueDecider> SetEprNewValueDecider(std::unique_ptr<IEprNewValueDecider> decider)
{
    // Null is replaced here, so EprNewValueDecider can dereference without a check.
    if (!decider)
        decider = std::make_unique<TQuittingDecider>();
    return std::exchange(Decider(), std::move(decider));
}
