#pragma once

#include "foundation/core/KnowsObject.h"
#include "record/EnumSet.h"

#include <cstdint>

class TSpirometryRecordContainer;

// What changed in a record. cComment covers comments and opinions; cBatch:
// anything may have changed; cClosing: the record is being destroyed.
enum TRecordChangeType : uint8_t { cDemographic, cTimeline, cComment, cBatch, cClosing };

// A window or other object that follows one record. The record never frees
// its clients; a client must unregister (or drop its reference) when it
// receives cClosing, after which the record calls it no more.
class ISerialSpirometryRecordClient : public virtual IKnowsObject
{
public:
    virtual void RecordChanged(TSpirometryRecordContainer& serialspirom, TRecordChangeType ChangeType) = 0;

protected:
    ~ISerialSpirometryRecordClient() = default;
};

// How a record is opened.
enum TTarvoLoadingOption : uint8_t { loReadOnly, loAllowInDatabase, loNoAddToMRU };
template <> inline constexpr int EnumCount<TTarvoLoadingOption> = 3;
using TTarvoLoadingOptions = TEnumSet<TTarvoLoadingOption>;
