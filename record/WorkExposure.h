#pragma once

#include "foundation/core/VaskListFamily.h"

#include <QString>

#include <array>
#include <cstdint>

class IProcessUserMessage;
class TXmlNode;

// A colour as the record files store it: a 32-bit value $00BBGGRR.
using TColor = int32_t;

// How two work exposures are compared by a list's duplicate checks and searches.
enum TWorkExposureComparisonMode : uint8_t {
    wecDescription = 0, // descriptions equal when A-Z are folded to lower case
    wecAll = 1 // that, and equal included flags and colours
};

// Colours given in turn to new exposures and custom timelines: entry
// (count of items already in the list) mod 6.
inline constexpr std::array<TColor, 6> DefaultWorkExposureColours = {
    0x8080FF, 0xFF8000, 0x0000FF, 0x66AA22, 0x00FFFF, 0xCF729D};
TColor DefaultWorkExposureColour(int count);

// One kind of work that periods at work are assigned to.
class TWorkExposureBase : public TVaskBaseListObject
{
public:
    QString FDescription;
    bool FIncluded = false;
    TColor FColour = 0;
};

class TWorkExposureReadOnly : public TVaskItemReadOnly<TWorkExposureBase>
{
public:
    QString Description() const { return Fields().FDescription; }
    // The periods of this exposure count as work in the analysis.
    bool Included() const { return Fields().FIncluded; }
    TColor Colour() const { return Fields().FColour; }

    // Raises EKDFException for a mode outside the enumeration.
    bool EqualTo(const TWorkExposureReadOnly& other, TWorkExposureComparisonMode mode) const;
};

// Every setter runs a full edit, even when the value does not change.
class TWorkExposure : public TVaskItem<TWorkExposureReadOnly>
{
public:
    void SetDescription(const QString& v) { SetField(&TWorkExposureBase::FDescription, v); }
    void SetIncluded(bool v) { SetField(&TWorkExposureBase::FIncluded, v); }
    void SetColour(TColor v) { SetField(&TWorkExposureBase::FColour, v); }
};

class TWorkExposureContainer : public TVaskItemContainer<TWorkExposure>
{
public:
    using TVaskItemContainer::TVaskItemContainer;
    TWorkExposureContainer(const QString& description, bool included, TColor colour);
};

// Holds the comparison mode, shared by both views of the list.
class TWorkExposureListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TWorkExposureContainer>
{
public:
    bool Equal(const TWorkExposureReadOnly& a, const TWorkExposureReadOnly& b) const override;

    TWorkExposureComparisonMode ComparisonMode() const { return FComparisonMode; }
    void SetComparisonMode(TWorkExposureComparisonMode mode) { FComparisonMode = mode; }

private:
    TWorkExposureComparisonMode FComparisonMode = wecDescription;
};

class TWorkExposureListBase : public TVaskFamilyListBase<TWorkExposureContainer>
{ };

class TWorkExposureListReadOnly
    : public TVaskFamilyListReadOnly<TWorkExposureListBaseReadOnly, TWorkExposureListBase>
{
public:
    const TWorkExposureReadOnly& getWorkExposureReadOnly(int i) const { return ReadOnlyItem(i); }
    TWorkExposureComparisonMode ComparisonMode() const;
    // The first position from firstIndex whose description equals description
    // with A-Z folded to lower case; -1 when none. The list's mode is kept.
    int IndexOfDescription(const QString& description, int firstIndex = 0) const;
    // False outside 0 .. Count-1.
    bool Included(int i) const;

    // Appends a "workexposures" element with one "workexposure" element
    // (name, included, colour) per exposure; nothing for an empty list.
    void AddNodes(TXmlNode parent) const;
};

// Owns its exposures; duplicates allowed, not sorted (the framework's defaults).
class TWorkExposureList : public TVaskFamilyList<TWorkExposureListReadOnly>
{
public:
    using TVaskFamilyList::Add;

    TWorkExposureContainer* getWorkExposureContainer(int i) const { return Container(i); }
    TWorkExposure& getWorkExposure(int i) const { return EditableItem(i); }
    void setWorkExposureContainer(int i, TWorkExposureContainer* c) { Set(i, c); }

    TWorkExposureComparisonMode ComparisonMode() const { return Locked().ComparisonMode(); }
    void SetComparisonMode(TWorkExposureComparisonMode mode);

    // Adds a new exposure under the duplicate rule. A list that does not own
    // its objects raises EKDFException and adds nothing.
    bool Add(const QString& description, bool included, TColor colour);

    int IndexOfDescription(const QString& description, int firstIndex = 0) const
    {
        return Locked().IndexOfDescription(description, firstIndex);
    }
    bool Included(int i) const { return Locked().Included(i); }

    // Adds the exposures of a "workexposures" element in document order. A
    // missing "included" counts as true, a missing "colour" as the default
    // colour for the list's count. With merge, only exposures whose
    // description the list lacks are added, always in the default colour.
    // Other children are reported to the processor and skipped; a value
    // that does not convert raises, leaving the exposures added before it.
    void ReadFromXML(TXmlNode node, bool merge, IProcessUserMessage* processor);

protected:
    // By description, A-Z case-insensitive, ascending.
    void DoSort() override;
};

class TWorkExposureListContainer : public TVaskFamilyListContainer<TWorkExposureList>
{ };
