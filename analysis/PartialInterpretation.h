#pragma once

#include "analysis/PseudoDay.h"
#include "foundation/core/TObject.h"

#include <memory>

class IProcessUserMessage;

// One interpretation step: turns an input list of analysed days into an
// output list. A step that is off passes through (its output refers to the
// input's days); a step that runs copies its input first and then changes
// its own copy, so a step that raises hands on its input unchanged.
class TPartialInterpretation : public TObject
{
public:
    TPartialInterpretation();
    ~TPartialInterpretation() override;

    // The input, set before each run; not owned.
    void SetPseudoDaysIn(const TPseudoDayListReadOnly& in) { FPseudoDaysIn = &in; }
    // The step's own list after CopyInToOut or Manipulate, the references to
    // the input's days after PassThrough.
    const TPseudoDayListReadOnly& PseudoDaysOut() const;

    virtual void PassThrough();
    virtual void CopyInToOut();
    virtual void Manipulate(IProcessUserMessage* messages) = 0;
    // Empties both outputs.
    void ClearOutputs();

    // Whether PseudoDaysOut is the step's own list rather than references to
    // the input's days.
    bool OwnsOutput() const { return FFreeObjects; }
    // Hands the step's own list over, days and list data, and leaves the step
    // an empty one. References that later steps hold to its days stay valid
    // as long as the list handed over lives.
    std::unique_ptr<TPseudoDayListContainer> TakeOwnOutput();

protected:
    const TPseudoDayListReadOnly& In() const;
    TPseudoDayList& Out() { return FPseudoDaysOut->Editable(); }

    bool FFreeObjects = true;

private:
    const TPseudoDayListReadOnly* FPseudoDaysIn = nullptr;
    std::unique_ptr<TPseudoDayListContainer> FPseudoDaysOut;
    std::unique_ptr<TPseudoDayReadOnlyObjectListContainer> FPseudoDaysOutROO;
};

// Deletes from list the positions given in ascending order, last first.
template <class TList> void DeleteFromLast(TList& list, const std::vector<int>& ascending)
{
    for (auto it = ascending.rbegin(); it != ascending.rend(); ++it)
        list.Delete(*it);
}
