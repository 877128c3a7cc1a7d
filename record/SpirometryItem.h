#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/UserMessageProcessor.h"
#include "foundation/core/VaskListObjects.h"
#include "record/TarvoEnumerations.h"
#include "record/TimelineItemRecord.h"
#include "record/XmlDocument.h"

#include <QString>

#include <memory>

// The items of a record's timeline. Nine kinds share one shape: a data
// object (a class ending in Base), a read-only view, an editable view derived
// from it, and a container that owns the data and both views.
//
//   reading (oeReading): TSpirometryReadingBase,
//       TSpirometryReadingReadOnly / TSpirometryReading
//   interpreted reading (oeInterpretedReading): TSpirometryInterpretedReadingBase,
//       TSpirometryInterpretedReadingReadOnly / TSpirometryInterpretedReading
//   start work (oeStartWork): TSpirometryStartWorkBase,
//       TSpirometryStartWorkReadOnly / TSpirometryStartWork
//   wake up, end work, go to bed, medication, discontinuity: TSpirometryEventBase,
//       TSpirometryWakeUpReadOnly / TSpirometryWakeUp, TSpirometryEndWork...,
//       TSpirometryGoToBed..., TSpirometryMedication..., TSpirometryDiscontinuity...
//   custom (oeCustom): TSpirometryCustomBase,
//       TSpirometryCustomReadOnly / TSpirometryCustom
//
// Containers: TSpirometryReadingContainer, TSpirometryInterpretedReadingContainer,
// TSpirometryStartWorkContainer, TSpirometryCustomContainer, and
// TSpirometryEventContainer, which holds the five plain markers (so that
// AsEvent holds for every marker); all derive from TSpirometryContainer, the
// class a timeline stores. A copy of an item is made by its kind's container
// constructor that takes the kind's read-only view (a reading's blows are
// copied too); a plain marker is copied as TSpirometryEventContainer(kind,
// dateTime).
//
// Every read-only view derives from TSpirometryItemReadOnly (the markers'
// through TSpirometryEventReadOnly). The setters of an editable view that
// open an edit report to the timeline that owns the item (re-sort, check,
// notify); the direct setters (SetDateTime of a view, the interpreted
// reading's value and solar reading) bypass it and are meant for items not
// yet in a timeline. A date is checked against 1900 only by the container's
// SetDateTime and by the timeline.

class TSpirometryReadingReadOnly;
class TSpirometryInterpretedReadingReadOnly;
class TSpirometryStartWorkReadOnly;
class TSpirometryEventReadOnly;
class TSpirometryReadingContainer;
class TSpirometryInterpretedReadingContainer;
class TSpirometryStartWorkContainer;
class TSpirometryEventContainer;
class TSpirometryCustomContainer;

// ---------------------------------------------------------------- item type tables

// The XML element of each kind: "wakeup", "startwork", "endwork", "gotobed",
// "medication", "reading", "interpretedreading", "discontinuity", "custom";
// oeNothing has none and raises ERangeError.
QString EventTypeXMLName(TarvoEventType t);
// The display text of a marker: "Wake Up", "Start Work", "End Work", "Go To
// Bed", "Taken Medication", "Discontinuity in Record". Any other type raises
// EKDFException "Not an event marker: " + its ordinal.
QString EventTypeDesc(TarvoEventType t);
// The short code: "n", "w", "s", "e", "b", "i", "r", "ir", "d"; custom
// raises EKDFException "Not an event marker: 9".
QString EventTypeShortDesc(TarvoEventType t);
// Wake up, start work, end work, go to bed, medication and discontinuity.
bool IsEventMarkerType(TarvoEventType t);
// Readings and interpreted readings.
bool IsReadingType(TarvoEventType t);

// ---------------------------------------------------------------- data

class TSpirometryItemBase : public TVaskBaseListObject
{
public:
    // When the item happened, local clock time.
    TDateTime FDateTime = 0;
};

// ---------------------------------------------------------------- read-only view of any item

class TSpirometryItemReadOnly : public TVaskAccessListObject
{
public:
    TDateTime DateTime() const { return ItemFields().FDateTime; }
    TarvoEventType ItemType() const { return GetItemType(); }
    bool IsEventMarker() const { return IsEventMarkerType(ItemType()); }
    bool IsReading() const { return IsReadingType(ItemType()); }

    // Same item type, and EqualValues.
    bool EqualTo(const TSpirometryItemReadOnly& v) const;
    // The kind's values: the date-time here; see each kind for its own rule.
    // An item of another kind answers false.
    virtual bool EqualValues(const TSpirometryItemReadOnly& other) const;

    virtual TarvoEventType GetItemType() const = 0;
    virtual QString GetXMLNodeName() const { return EventTypeXMLName(GetItemType()); }

    // Copies the data of an item of the same kind (another kind raises
    // EInvalidCast), without an edit and without notifying.
    void AssignData(const TVaskAccessListObject& other) override;

    // --- Record files ---
    // The KDF item line, without its line end: "dd mm yyyy hh nn ss CC " and
    // the kind's values. A custom item has no line and raises ERangeError
    // before anything is written.
    virtual void SaveToKDF(TextFile& file) const;
    // The same line in the PEF-only form.
    virtual void SaveToOriginalKDF(TextFile& file) const;
    // Reads the rest of a KDF item line after its date, time and code.
    virtual bool ReadFromKDF(TextFile& file, IProcessUserMessage* messages);
    // Appends the item's element, with "datetime" and the kind's children, to parent.
    void AddNodes(TXmlNode parent, const ITimelineItemRecord& record) const;
    // Reads an item element: "datetime" (stored directly, no 1900 check;
    // missing raises EInvalidXML "TReadOnlyKDFRecord.ReadFromXML: No datetime
    // node") and the kind's children. Repairs are reported to messages.
    void ReadFromXML(TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages);

    // Checked casts to the kinds' views; another kind raises EInvalidCast.
    const TSpirometryReadingReadOnly& AsReading() const;
    const TSpirometryInterpretedReadingReadOnly& AsInterpretedReading() const;
    const TSpirometryStartWorkReadOnly& AsStartWork() const;
    const TSpirometryEventReadOnly& AsEvent() const;

    // The date-time as messages show it: "dd/mm/yyyy hh:nn".
    QString MessageDateTime() const;

protected:
    virtual void AddDescendantNodes(TXmlNode node, const ITimelineItemRecord& record) const;
    virtual void ReadDescendantFromXML(
        TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages);
    // "dd mm yyyy hh nn ss CC ", CC the kind's two-digit KDF code.
    void WriteKDFLineStart(TextFile& file) const;
    const TSpirometryItemBase& ItemFields() const { return static_cast<const TSpirometryItemBase&>(*FBase); }
    template <class B> const B& FieldsAs() const { return static_cast<const B&>(*FBase); }
    // For the editable views and readers: the data, changed in place.
    template <class B> B& MutableFieldsAs() const { return static_cast<B&>(*FBase); }
    // AssignData of a kind whose data class is B.
    template <class B> void AssignAs(const TVaskAccessListObject& other)
    {
        MutableFieldsAs<B>() = CheckSameKind(other).template FieldsAs<B>();
    }

private:
    const TSpirometryItemReadOnly& CheckSameKind(const TVaskAccessListObject& other) const;
};

// The editable view of a kind whose read-only view is XReadOnly.
template <class XReadOnly> class TSpirometryEditable : public XReadOnly
{
public:
    using ReadOnlyType = XReadOnly;

    // Stores the date-time directly: no 1900 check, no edit. An item in a
    // timeline changes its date through its container instead.
    void SetDateTime(TDateTime value)
    {
        this->template MutableFieldsAs<TSpirometryItemBase>().FDateTime = value;
    }
    // Takes every value of v in one edit (closed also when the copy fails).
    void Copy(const XReadOnly& v)
    {
        TVaskEditGuard edit(*this);
        this->AssignData(v);
        edit.Commit();
    }

protected:
    // Writes one field of data class B inside one edit, unless it already holds value.
    template <class B, class T, class V> void SetWhenChanged(T B::*field, V&& value)
    {
        if (this->template FieldsAs<B>().*field == value)
            return;
        TVaskEditGuard edit(*this);
        this->template MutableFieldsAs<B>().*field = std::forward<V>(value);
        edit.Commit();
    }
};

// ---------------------------------------------------------------- container of any item

class TSpirometryContainer : public TVaskContainerListObject
{
public:
    // Takes a kind's data and its two views (the editable one must derive
    // from the read-only one's class).
    TSpirometryContainer(std::unique_ptr<TSpirometryItemBase> base,
        std::unique_ptr<TSpirometryItemReadOnly> readOnly, std::unique_ptr<TSpirometryItemReadOnly> editable);

    const TSpirometryItemReadOnly& Locked() const
    {
        return static_cast<const TSpirometryItemReadOnly&>(*ReadOnly());
    }
    // The editable view, seen through the read-only class every kind shares
    // (which declares the readers).
    TSpirometryItemReadOnly& Editable() const
    {
        return static_cast<TSpirometryItemReadOnly&>(*TVaskContainerListObject::Editable());
    }

    TDateTime DateTime() const { return Locked().DateTime(); }
    // A date before 1 January 1900 (below 2.0) raises the plain Exception
    // "Dates before 1900 are not allowed", one from 1 January 10000 on (which
    // no record file can hold) "Dates after 9999 are not allowed", and
    // changes nothing; otherwise one edit, so that the owning timeline
    // re-sorts and notifies.
    void SetDateTime(TDateTime value);
    TarvoEventType ItemType() const { return Locked().ItemType(); }

    // Checked casts to the kinds' containers; another kind raises EInvalidCast.
    TSpirometryReadingContainer& AsReading();
    TSpirometryInterpretedReadingContainer& AsInterpretedReading();
    TSpirometryStartWorkContainer& AsStartWork();
    TSpirometryEventContainer& AsEvent();
    TSpirometryCustomContainer& AsCustom();
};
