/*
 * Remembers answers given "to all" in one store shared by its holders.
 */
#include "foundation/core/AllChoices.h"

TAllChoice::TAllChoice(TAllChoices& parent)
    : FParent(parent)
{ }

void TAllChoice::SetAllChoice(TDialogReturnType value)
{
    if (value == FAllChoice)
        return;
    FAllChoice = value;
    if (value == rtCancelAll)
        FParent.SetCancelAll(true);
    // An "All" answer is recognised by its basic form being a different value.
    if (value != BasicReturnType(value))
        FAllChoiceMade = true;
}

std::shared_ptr<TAllChoices> TAllChoices::Create()
{
    // A weak pointer finds the store without keeping it alive.
    static std::weak_ptr<TAllChoices> store;
    std::shared_ptr<TAllChoices> held = store.lock();
    if (!held) {
        held.reset(new TAllChoices);
        store = held;
    }
    return held;
}

TAllChoice& TAllChoices::getAllChoice(const QString& Identifier)
{
    // Case folding makes "Save" and "SAVE" one question.
    std::unique_ptr<TAllChoice>& choice = FList[Identifier.toCaseFolded()];
    if (!choice)
        choice = std::make_unique<TAllChoice>(*this);
    return *choice;
}

void TAllChoices::removeAllChoice(const QString& Identifier)
{
    FList.erase(Identifier.toCaseFolded());
}
