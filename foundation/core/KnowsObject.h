#pragma once

#include "foundation/core/TObject.h"

// An interface through which the implementing object hands back the object
// itself, to compare identities (finding a registered client again) or to reach
// its class. It is not reference-counted: holding or dropping an IKnowsObject
// pointer never frees anything; the object's owner frees it.
//
// Interfaces that build on it inherit it virtually, so that one object
// implementing several of them still has a single ObjectOfInterface():
//
//   class IRecordClient : public virtual IKnowsObject { ... };
//   class TReportWindow : public TIKnowsObject, public IRecordClient { ... };
class IKnowsObject
{
public:
    virtual TObject* ObjectOfInterface() = 0;

protected:
    IKnowsObject() = default;
    IKnowsObject(const IKnowsObject&) = default;
    IKnowsObject& operator=(const IKnowsObject&) = default;
    // Never deleted through the interface: the owner frees the object by its own type.
    ~IKnowsObject() = default;
};

// A plain object implementing IKnowsObject; windows, notifiers and record
// clients derive from it.
class TIKnowsObject : public TObject, public virtual IKnowsObject
{
public:
    TObject* ObjectOfInterface() override { return this; }
};
