#pragma once

#include "foundation/core/VaskListFamily.h"
#include "record/WorkExposure.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class IProcessUserMessage;
class TXmlNode;

// The definition of one custom timeline: values recorded on a scale of
// their own, drawn in their own colour. Custom items of the timeline refer
// to a definition by its position in the list.
// The ends of a definition's scale that its file held out of range (beyond
// a 32-bit float); reported when read, and settled by FallbackScale.
struct TRefusedScale
{
    int Index = 0; // the definition's position in its list
    bool Min = false;
    bool Max = false;
};

// The scale of a definition with a refused end: a valid end (given) is
// kept; a refused one comes from the values recorded on the timeline (their
// smallest or largest), or without values from the 0 to 100 of a new custom
// timeline. When that leaves no span, a refused maximum lies 100 above the
// minimum, or a refused minimum 100 below the maximum; failing that, 0 to 100.
std::pair<float, float> FallbackScale(
    std::optional<float> min, std::optional<float> max, const std::vector<float>& values);

class TCustomTimelineBase : public TVaskBaseListObject
{
public:
    QString FDescription;
    float FMin = 0;
    float FMax = 0;
    TColor FColour = 0;
};

class TCustomTimelineReadOnly : public TVaskItemReadOnly<TCustomTimelineBase>
{
public:
    QString Description() const { return Fields().FDescription; }
    float Min() const { return Fields().FMin; }
    float Max() const { return Fields().FMax; }
    TColor Colour() const { return Fields().FColour; }

    // Descriptions equal with A-Z folded to lower case; scale and colour exactly equal.
    bool EqualTo(const TCustomTimelineReadOnly& other) const;
};

// Every setter runs a full edit, even when the value does not change.
class TCustomTimeline : public TVaskItem<TCustomTimelineReadOnly>
{
public:
    void SetDescription(const QString& v) { SetField(&TCustomTimelineBase::FDescription, v); }
    void SetMin(float v) { SetField(&TCustomTimelineBase::FMin, v); }
    void SetMax(float v) { SetField(&TCustomTimelineBase::FMax, v); }
    void SetColour(TColor v) { SetField(&TCustomTimelineBase::FColour, v); }
};

class TCustomTimelineContainer : public TVaskItemContainer<TCustomTimeline>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    TCustomTimelineContainer(const QString& description, float min, float max, TColor colour);
};

class TCustomTimelineListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TCustomTimelineContainer>
{
public:
    bool Equal(const TCustomTimelineReadOnly& a, const TCustomTimelineReadOnly& b) const override
    {
        return a.EqualTo(b);
    }
};

class TCustomTimelineListBase : public TVaskFamilyListBase<TCustomTimelineContainer>
{ };

class TCustomTimelineListReadOnly
    : public TVaskFamilyListReadOnly<TCustomTimelineListBaseReadOnly, TCustomTimelineListBase>
{
public:
    const TCustomTimelineReadOnly& getCustomTimelineReadOnly(int i) const { return ReadOnlyItem(i); }
    // The first position from firstIndex whose description equals v exactly
    // (case counts); -1 when none.
    int IndexOfDescription(const QString& v, int firstIndex = 0) const;

    // Appends a "customtimelines" element with one "customtimeline" element
    // (name, min, max, colour) per definition; nothing for an empty list.
    // The scale is written with up to 15 significant digits.
    void AddNodes(TXmlNode node) const;
};

// Owns its definitions; duplicates allowed, not sorted (the framework's defaults).
class TCustomTimelineList : public TVaskFamilyList<TCustomTimelineListReadOnly>
{
public:
    TCustomTimelineContainer* getCustomTimelineContainer(int i) const { return Container(i); }
    TCustomTimeline& getCustomTimeline(int i) const { return EditableItem(i); }
    void setCustomTimelineContainer(int i, TCustomTimelineContainer* c) { Set(i, c); }
    int IndexOfDescription(const QString& v, int firstIndex = 0) const
    {
        return Locked().IndexOfDescription(v, firstIndex);
    }

    // Adds the definitions of a "customtimelines" element in document order;
    // a missing "colour" gives the default colour for the list's count. With
    // merge, a description the list already holds exactly adds nothing.
    // Other children are reported to the processor and skipped; a value that
    // does not convert raises, leaving the definitions added before it. A
    // "min" or "max" beyond a 32-bit float is reported and the definition
    // takes FallbackScale without values; the refused ends are returned, for
    // the reader of the record to settle once the timeline's values are read.
    std::vector<TRefusedScale> ReadFromXML(TXmlNode node, bool merge, IProcessUserMessage* processor);

protected:
    // By description, A-Z case-insensitive, ascending.
    void DoSort() override;
};

class TCustomTimelineListContainer : public TVaskFamilyListContainer<TCustomTimelineList>
{ };
