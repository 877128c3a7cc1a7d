#pragma once

#include "record/SpirometryItem.h"

#include <cstdint>

// The event markers of a timeline: wake up, start work, end work, go to bed,
// medication and discontinuity. A plain marker holds only its date-time; a
// start-work marker also the work exposure of the work period it begins.

class TSpirometryEventBase : public TSpirometryItemBase
{ };

class TSpirometryStartWorkBase : public TSpirometryEventBase
{
public:
    // Position in the work exposures of the record's interpretation settings.
    int32_t FExposureIndex = 0;
};

// Read-only view of any marker.
class TSpirometryEventReadOnly : public TSpirometryItemReadOnly
{
public:
    // See EventTypeShortDesc and EventTypeDesc.
    QString VShortEventDesc() const { return EventTypeShortDesc(ItemType()); }
    QString EventDesc() const { return EventTypeDesc(ItemType()); }
};

class TSpirometryWakeUpReadOnly : public TSpirometryEventReadOnly
{
public:
    TarvoEventType GetItemType() const override { return oeWakeUp; }
};
class TSpirometryEndWorkReadOnly : public TSpirometryEventReadOnly
{
public:
    TarvoEventType GetItemType() const override { return oeEndWork; }
};
class TSpirometryGoToBedReadOnly : public TSpirometryEventReadOnly
{
public:
    TarvoEventType GetItemType() const override { return oeGoToBed; }
};
class TSpirometryMedicationReadOnly : public TSpirometryEventReadOnly
{
public:
    TarvoEventType GetItemType() const override { return oeMedication; }
};
class TSpirometryDiscontinuityReadOnly : public TSpirometryEventReadOnly
{
public:
    TarvoEventType GetItemType() const override { return oeDiscontinuity; }
};

class TSpirometryWakeUp : public TSpirometryEditable<TSpirometryWakeUpReadOnly>
{ };
class TSpirometryEndWork : public TSpirometryEditable<TSpirometryEndWorkReadOnly>
{ };
class TSpirometryGoToBed : public TSpirometryEditable<TSpirometryGoToBedReadOnly>
{ };
class TSpirometryMedication : public TSpirometryEditable<TSpirometryMedicationReadOnly>
{ };
class TSpirometryDiscontinuity : public TSpirometryEditable<TSpirometryDiscontinuityReadOnly>
{ };

class TSpirometryStartWorkReadOnly : public TSpirometryEventReadOnly
{
public:
    int32_t ExposureIndex() const { return FieldsAs<TSpirometryStartWorkBase>().FExposureIndex; }

    TarvoEventType GetItemType() const override { return oeStartWork; }
    // Equal exposure indexes; the date-times are not compared.
    bool EqualValues(const TSpirometryItemReadOnly& other) const override;
    void AssignData(const TVaskAccessListObject& other) override
    {
        AssignAs<TSpirometryStartWorkBase>(other);
    }

    // The line start directly followed by the exposure index ("... 00 2").
    void SaveToKDF(TextFile& file) const override;

protected:
    // "exposure": the description of the work exposure at ExposureIndex; an
    // invalid index raises the list's index error.
    void AddDescendantNodes(TXmlNode node, const ITimelineItemRecord& record) const override;
};

class TSpirometryStartWork : public TSpirometryEditable<TSpirometryStartWorkReadOnly>
{
public:
    void SetExposureIndex(int32_t v) { SetWhenChanged(&TSpirometryStartWorkBase::FExposureIndex, v); }

    // Reads the exposure index.
    bool ReadFromKDF(TextFile& file, IProcessUserMessage* messages) override;

protected:
    // Looks "exposure" up among the record's work exposures; an unknown or
    // missing exposure is reported and the first one (index 0) used.
    void ReadDescendantFromXML(
        TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages) override;
};

// Holds a marker; typed views for the markers.
class TSpirometryEventContainer : public TSpirometryContainer
{
public:
    // A new plain marker of kind (wake up, end work, go to bed, medication or
    // discontinuity; any other kind raises EKDFException "Unknown Event Type
    // " + ordinal + " in FactoryCreate.").
    explicit TSpirometryEventContainer(TarvoEventType kind, TDateTime dateTime = 0);

    const TSpirometryEventReadOnly& Locked() const
    {
        return static_cast<const TSpirometryEventReadOnly&>(TSpirometryContainer::Locked());
    }
    TSpirometryEventReadOnly& Editable() const
    {
        return static_cast<TSpirometryEventReadOnly&>(TSpirometryContainer::Editable());
    }

protected:
    using TSpirometryContainer::TSpirometryContainer;
};

class TSpirometryStartWorkContainer : public TSpirometryEventContainer
{
public:
    TSpirometryStartWorkContainer();
    // The values stored directly (no 1900 check).
    TSpirometryStartWorkContainer(TDateTime dateTime, int32_t exposureIndex);
    // A copy of v's date-time and exposure index.
    explicit TSpirometryStartWorkContainer(const TSpirometryStartWorkReadOnly& v);

    const TSpirometryStartWorkReadOnly& Locked() const
    {
        return static_cast<const TSpirometryStartWorkReadOnly&>(TSpirometryContainer::Locked());
    }
    TSpirometryStartWork& Editable() const
    {
        return static_cast<TSpirometryStartWork&>(TSpirometryContainer::Editable());
    }
};
