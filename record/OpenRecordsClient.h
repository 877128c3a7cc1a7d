#pragma once

#include "foundation/core/KnowsObject.h"

class TSpirometryRecordContainer;

// A view that follows the open records: the main window, the record list
// popup, the windows that work on several records. The open-records registry
// calls it; it is not reference-counted, and it unregisters itself before it
// goes.
class IOpenRecordsClient : public virtual IKnowsObject
{
public:
    // The set of open records changed (a record opened or closed, the chosen
    // records changed, or a batch of changes ended).
    virtual void OpenRecordsChanged() = 0;
    // One open record changed outside a batch.
    virtual void OneRecordChanged(TSpirometryRecordContainer& record) = 0;

protected:
    ~IOpenRecordsClient() = default;
};
