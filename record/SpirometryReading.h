#pragma once

#include "foundation/core/VaskTypes.h"
#include "record/ReadingValues.h"
#include "record/SpirometryBlow.h"
#include "record/SpirometryItem.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// A reading the patient blew: the measured value of each reading type
// (0 = not measured), the meter's verdict on each, the number of blows the
// meter reported, the blows themselves when kept, and a clinician's check
// status with who gave it and their comment.

class TSpirometryReadingBase : public TSpirometryItemBase
{
public:
    TSpirometryReadingBase();
    // Copies are deep: the blows are copied, never shared.
    TSpirometryReadingBase(const TSpirometryReadingBase& other);
    // The fields first, then the blows (whose copy is an edit of the reading).
    TSpirometryReadingBase& operator=(const TSpirometryReadingBase& other);

    // The blow list is made when the reading first gets a blow or is asked
    // for its list to edit, so that a reading without blows (most readings)
    // costs no list; until then it reads as an empty list shared by every
    // reading.
    const TSpirometryBlowListReadOnly& Blows() const;
    TSpirometryBlowList& EditableBlows();
    // Edits of the blows count as edits of owner, the reading's editable
    // accessor, from now on, also for a list made later.
    void LinkBlows(TVaskAccessListObject* owner);

    KDFReadingCommentStatus FStatus = rcsUnassigned;
    QString FUserName;
    QString FComment;
    TReadingValues FValues{};
    TReadingQualities FMeterQuality{}; // all tsNotSure
    uint8_t FNBlows = 0;

private:
    std::unique_ptr<TSpirometryBlowListContainer> FBlows;
    // Not copied: it belongs to the container of this very reading.
    TVaskAccessListObject* FBlowsOwner = nullptr;
};

class TSpirometryReadingReadOnly : public TSpirometryItemReadOnly
{
public:
    // Reading types outside the enumeration raise ERangeError.
    float getValue(KDFReadingType readingType) const;
    T3S getMeterQuality(KDFReadingType readingType) const;
    KDFReadingCommentStatus Status() const { return Fields().FStatus; }
    QString UserName() const { return Fields().FUserName; }
    QString Comment() const { return Fields().FComment; }
    uint8_t NBlows() const { return Fields().FNBlows; }
    const TSpirometryBlowListReadOnly& Blows() const { return Fields().Blows(); }
    // The comment, trimmed, is not empty, or the status is not rcsUnassigned.
    bool SaveComment() const;

    TarvoEventType GetItemType() const override { return oeReading; }
    // Equal date-times, values, meter qualities, blows, comments, user names,
    // statuses and blow counts.
    bool EqualValues(const TSpirometryItemReadOnly& other) const override;
    void AssignData(const TVaskAccessListObject& other) override { AssignAs<TSpirometryReadingBase>(other); }

    // The line start, a blank, and the ten values "%8.5f" separated by a
    // blank in the order of KDFLineValueOrder.
    void SaveToKDF(TextFile& file) const override;
    // The line start, a blank and the PEF value "%8.5f".
    void SaveToOriginalKDF(TextFile& file) const override;
    // The reading's DIF sections, index being its position in the timeline:
    // "RECORDCOMMENT:" ... "ENDRECORDCOMMENT:" when SaveComment, then the
    // blows' "BLOWDATA:" section when there are blows.
    void SaveToDIF(TextFile& file, int index) const;

protected:
    const TSpirometryReadingBase& Fields() const { return FieldsAs<TSpirometryReadingBase>(); }
    // Before a writer writes anything of the reading: a value that no reading
    // may hold (an infinity among them) raises EKDFException "The value of
    // <type> of the reading at dd/mm/yyyy hh:nn is not a number that can be
    // saved.", so that no file holds "INF" or "NAN".
    void CheckSavedValues() const;
    // "nblows" (when not 0), "qualitycriteria", "values", "comment" (when
    // SaveComment) and "blows".
    void AddDescendantNodes(TXmlNode node, const ITimelineItemRecord& record) const override;
};

class TSpirometryReading : public TSpirometryEditable<TSpirometryReadingReadOnly>
{
public:
    // Refuses a value not below 2147483647 (see CheckReadingValue) and
    // changes nothing then; one edit when the value differs.
    void setValue(KDFReadingType readingType, float value);
    // For readers of files and of other programs' data, once the date-time
    // is known: setValue, except that a refused value is reported to
    // messages (RefusedReadingValueText) and the value stays as it was.
    void SetReadValue(KDFReadingType readingType, float value, IProcessUserMessage* messages);
    void setMeterQuality(KDFReadingType readingType, T3S value);
    void SetStatus(KDFReadingCommentStatus value);
    void SetNBlows(uint8_t value);
    // One edit that sets all three.
    void SetComment(KDFReadingCommentStatus status, const QString& userName, const QString& commentsText);
    TSpirometryBlowList& Blows() const { return MutableFieldsAs<TSpirometryReadingBase>().EditableBlows(); }

    // In one edit: each value becomes the largest of that type over the
    // blows not marked bad (Good is not tsNo); 0 when there are none. The
    // meter qualities and NBlows are kept.
    void calculateAggregates();
    // Appends a blow: value k of values is the value of readingTypes[k]
    // (readingTypes needs at least as many entries, else ERangeError), Good is
    // goodBlow, and the blow takes the two curves (either may be null). The
    // blow is complete before it joins the list, so a refused value adds nothing.
    void AddBlow(T3S goodBlow, const std::vector<float>& values,
        const std::vector<KDFReadingType>& readingTypes, std::unique_ptr<TSpirometryGraphContainer> fvLoop,
        std::unique_ptr<TSpirometryGraphContainer> vtGraph);

    // Makes this view the parent item of the blow list: every change of the
    // blows is an edit of the reading.
    void LinkChildLists() override;

    // PEF, then FEV1, FEV6, FVC, FEF25, FEF50, FEF75, FEF2575, FEV3 and PIF.
    // A PEF that does not read passes on; a later value that does not read
    // ends the line (the values read so far stay) and is reported to
    // messages. A value the reading refuses is reported and left at 0
    // (SetReadValue).
    bool ReadFromKDF(TextFile& file, IProcessUserMessage* messages) override;

protected:
    void ReadDescendantFromXML(
        TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages) override;
};

class TSpirometryReadingContainer : public TSpirometryContainer
{
public:
    // A new reading with no values and no blows.
    TSpirometryReadingContainer();
    // A full copy of v, blows included.
    explicit TSpirometryReadingContainer(const TSpirometryReadingReadOnly& v);

    const TSpirometryReadingReadOnly& Locked() const
    {
        return static_cast<const TSpirometryReadingReadOnly&>(TSpirometryContainer::Locked());
    }
    TSpirometryReading& Editable() const
    {
        return static_cast<TSpirometryReading&>(TSpirometryContainer::Editable());
    }
};
