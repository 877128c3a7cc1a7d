#pragma once

#include "foundation/core/DialogReturnType.h"
#include "foundation/core/TObject.h"

#include <QString>

#include <map>
#include <memory>

class TAllChoices;

// The remembered answer to one question that offers "to all" answers.
class TAllChoice : public TObject
{
public:
    explicit TAllChoice(TAllChoices& parent);

    // True once an "All" answer was given; a later single answer never takes it back.
    bool AllChoiceMade() const { return FAllChoiceMade; }
    TDialogReturnType AllChoice() const { return FAllChoice; }
    // Stores the answer; an "All" answer marks the choice made, and rtCancelAll
    // also sets the store's CancelAll.
    void SetAllChoice(TDialogReturnType value);

private:
    bool FAllChoiceMade = false;
    TDialogReturnType FAllChoice = rtYes;
    TAllChoices& FParent;
};

// The one store of remembered "All" answers, by question identifier (without
// regard to case). It lives while someone holds a reference: a batch holds
// one for its whole run so that answers given with "All" last until it ends.
//
//   const TAllChoicesPtr choices = TAllChoices::Create();   // start of the batch
//   ...
//   // the store and its answers are gone when the last reference is released
class TAllChoices : public TObject
{
public:
    // A reference to the store, made empty when no one holds it.
    static std::shared_ptr<TAllChoices> Create();

    TAllChoices(const TAllChoices&) = delete;
    TAllChoices& operator=(const TAllChoices&) = delete;

    // The identifier's answer record, made (not yet chosen) when there is none.
    TAllChoice& getAllChoice(const QString& Identifier);
    // Forgets the identifier's answer, when there is one.
    void removeAllChoice(const QString& Identifier);

    // True once any question was answered with "Cancel" and "All".
    bool CancelAll() const { return FCancelAll; }
    void SetCancelAll(bool value) { FCancelAll = value; }

private:
    TAllChoices() = default;

    std::map<QString, std::unique_ptr<TAllChoice>> FList;
    bool FCancelAll = false;
};

using TAllChoicesPtr = std::shared_ptr<TAllChoices>;
