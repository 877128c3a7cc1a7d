#pragma once

#include "record/SpirometryItem.h"

#include <cstdint>

// A value of a custom timeline of the demographic header, recorded at a
// time. Custom items have no KDF code and no KDF line.

class TSpirometryCustomBase : public TSpirometryItemBase
{
public:
    // Position in the custom timelines of the record's demographic header.
    int32_t FCustomIndex = 0;
    float FValue = 0;
};

class TSpirometryCustomReadOnly : public TSpirometryItemReadOnly
{
public:
    int32_t CustomIndex() const { return FieldsAs<TSpirometryCustomBase>().FCustomIndex; }
    float Value() const { return FieldsAs<TSpirometryCustomBase>().FValue; }

    TarvoEventType GetItemType() const override { return oeCustom; }
    // Equal custom indexes and values; the date-times are not compared.
    bool EqualValues(const TSpirometryItemReadOnly& other) const override;
    void AssignData(const TVaskAccessListObject& other) override { AssignAs<TSpirometryCustomBase>(other); }

protected:
    // "name" (the custom timeline's description; an invalid index raises the
    // list's index error) and "value".
    void AddDescendantNodes(TXmlNode node, const ITimelineItemRecord& record) const override;
};

class TSpirometryCustom : public TSpirometryEditable<TSpirometryCustomReadOnly>
{
public:
    void SetCustomIndex(int32_t v) { SetWhenChanged(&TSpirometryCustomBase::FCustomIndex, v); }
    void SetValue(float v) { SetWhenChanged(&TSpirometryCustomBase::FValue, v); }

protected:
    // Looks "name" up among the record's custom timelines and reads "value".
    // A name the record has no timeline of, or a record without custom
    // timelines, raises EKDFException naming the value's date-time (the
    // timeline reader reports it and drops the value); a missing name gives
    // index 0 with the value still read, a missing or unreadable value 0,
    // each reported.
    void ReadDescendantFromXML(
        TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages) override;
};

class TSpirometryCustomContainer : public TSpirometryContainer
{
public:
    TSpirometryCustomContainer();
    // The values stored directly (no 1900 check).
    TSpirometryCustomContainer(TDateTime dateTime, int32_t customIndex, float value);
    explicit TSpirometryCustomContainer(const TSpirometryCustomReadOnly& v);

    const TSpirometryCustomReadOnly& Locked() const
    {
        return static_cast<const TSpirometryCustomReadOnly&>(TSpirometryContainer::Locked());
    }
    TSpirometryCustom& Editable() const
    {
        return static_cast<TSpirometryCustom&>(TSpirometryContainer::Editable());
    }
};
