#pragma once

#include "record/SpirometryItem.h"

// A reading as the analysis uses it: the value of the analysed reading type
// and the record's reading it was taken from. Only its date-time goes to the
// record files; read back it has value 0 and no solar reading.

class TSpirometryInterpretedReadingBase : public TSpirometryItemBase
{
public:
    float FReading = 0;
    // The record's reading this one was taken from; not owned, may be null.
    const TSpirometryReadingReadOnly* FSolarReading = nullptr;
};

class TSpirometryInterpretedReadingReadOnly : public TSpirometryItemReadOnly
{
public:
    float Reading() const { return FieldsAs<TSpirometryInterpretedReadingBase>().FReading; }
    const TSpirometryReadingReadOnly* SolarReading() const
    {
        return FieldsAs<TSpirometryInterpretedReadingBase>().FSolarReading;
    }

    TarvoEventType GetItemType() const override { return oeInterpretedReading; }
    // Copies the date-time, the value and the solar reading reference.
    void AssignData(const TVaskAccessListObject& other) override
    {
        AssignAs<TSpirometryInterpretedReadingBase>(other);
    }
};

// The setters store directly, without an edit and without notification.
class TSpirometryInterpretedReading : public TSpirometryEditable<TSpirometryInterpretedReadingReadOnly>
{
public:
    void SetReading(float v) { MutableFieldsAs<TSpirometryInterpretedReadingBase>().FReading = v; }
    void SetSolarReading(const TSpirometryReadingReadOnly* v)
    {
        MutableFieldsAs<TSpirometryInterpretedReadingBase>().FSolarReading = v;
    }
};

class TSpirometryInterpretedReadingContainer : public TSpirometryContainer
{
public:
    TSpirometryInterpretedReadingContainer();
    explicit TSpirometryInterpretedReadingContainer(const TSpirometryInterpretedReadingReadOnly& v);

    const TSpirometryInterpretedReadingReadOnly& Locked() const
    {
        return static_cast<const TSpirometryInterpretedReadingReadOnly&>(TSpirometryContainer::Locked());
    }
    TSpirometryInterpretedReading& Editable() const
    {
        return static_cast<TSpirometryInterpretedReading&>(TSpirometryContainer::Editable());
    }
};
