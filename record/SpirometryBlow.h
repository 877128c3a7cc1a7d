#pragma once

#include "foundation/core/TextFile.h"
#include "foundation/core/UserMessageProcessor.h"
#include "foundation/core/VaskListFamily.h"
#include "foundation/core/VaskTypes.h"
#include "record/ReadingValues.h"
#include "record/SpirometryGraph.h"
#include "record/XmlDocument.h"

#include <QString>

#include <memory>

// The individual blows behind a reading: the values the meter measured for
// each blow, whether the blow was judged good, and its flow-volume loop and
// volume-time curve when the meter gave them. A reading holds its blows in a
// TSpirometryBlowListContainer, in the order they were added.

// ---------------------------------------------------------------- one blow

// The data of a blow. A copy is deep: the curves are copied, never shared.
class TSpirometryBlowBase : public TVaskBaseListObject
{
public:
    TSpirometryBlowBase() = default;
    TSpirometryBlowBase(const TSpirometryBlowBase& other);
    TSpirometryBlowBase& operator=(const TSpirometryBlowBase& other);

    TReadingValues FValues{};
    std::unique_ptr<TSpirometryGraphContainer> FFVLoop; // null: no flow-volume loop
    std::unique_ptr<TSpirometryGraphContainer> FVTGraph; // null: no volume-time curve
    T3S FGood = tsNotSure;
};

class TSpirometryBlowReadOnly : public TVaskItemReadOnly<TSpirometryBlowBase>
{
public:
    float getValue(KDFReadingType readingType) const;
    T3S Good() const { return Fields().FGood; }
    bool FVLoopAvailable() const { return Fields().FFVLoop != nullptr; }
    bool VTGraphAvailable() const { return Fields().FVTGraph != nullptr; }
    // The curves' views; null when the blow has no such curve.
    const TSpirometryGraphReadOnly* FVLoop() const;
    const TSpirometryGraphReadOnly* VTGraph() const;

    // Equal Good flags, equal values (exact) and equal curves (both missing,
    // or both present with equal points).
    bool EqualTo(const TSpirometryBlowReadOnly& v) const;

    // Appends the blow's "blow" element: "quality", "values" (each value that
    // is not 0, in its type's display format), "fvloop" and "vtgraph" when
    // the curves exist.
    void AddNode(TXmlNode parent) const;
    // Writes "BLOW:", the ten "BD" value lines, the curve sections and
    // "ENDBLOW:". Good is not written.
    void SaveToDIF(TextFile& file) const;
};

// A blow's setters; each given the value already held does nothing,
// otherwise it is one edit of the blow.
class TSpirometryBlow : public TVaskItem<TSpirometryBlowReadOnly>
{
public:
    // Refuses a value not below 2147483647 (see CheckReadingValue).
    void setValue(KDFReadingType readingType, float value);
    void SetGood(T3S value);
    // The curves' editable views; null when the blow has no such curve.
    TSpirometryGraph* FVLoop() const;
    TSpirometryGraph* VTGraph() const;
    // Gives the blow a curve (null removes it); the blow owns it from then on.
    void SetFVLoop(std::unique_ptr<TSpirometryGraphContainer> curve);
    void SetVTGraph(std::unique_ptr<TSpirometryGraphContainer> curve);

    // Reads a "blow" element (any name). label names the blow in messages
    // ("0 at 05/03/2019 07:30"). A value that cannot be read or set is
    // reported to messages (when given) as "Cannot convert Pef reading (abc)
    // for blow " + label and stays 0. Without "values" every value is 0. An
    // unknown quality text raises "Error in T3S value"; faulty curves raise
    // EInvalidXML. A curve without a single point is not kept (in the DIF too).
    void ReadFromXML(TXmlNode node, IProcessUserMessage* messages, const QString& label);
    // Reads the blow's DIF lines after "BLOW:" up to and including "ENDBLOW:".
    // A value that the blow cannot hold (beyond the range of a float, or
    // refused by setValue) is reported to messages as the XML reader reports
    // it and stays 0.
    void ReadFromDIF(TextFile& file, IProcessUserMessage* messages, const QString& label);

private:
    // "Cannot convert Pef reading (<text>) for blow <label>".
    static void ReportUnreadValue(
        KDFReadingType t, const QString& text, IProcessUserMessage* messages, const QString& label);
};

class TSpirometryBlowContainer : public TVaskItemContainer<TSpirometryBlow>
{
public:
    using TVaskItemContainer::TVaskItemContainer;

    const TSpirometryBlowReadOnly& Locked() const { return ReadOnlyItem(); }
    TSpirometryBlow& Editable() const { return EditableItem(); }
};

// ---------------------------------------------------------------- the list of a reading's blows

class TSpirometryBlowListBaseReadOnly : public TVaskFamilyListBaseReadOnly<TSpirometryBlowContainer>
{
public:
    bool Equal(const TSpirometryBlowReadOnly& a, const TSpirometryBlowReadOnly& b) const override
    {
        return a.EqualTo(b);
    }
};

class TSpirometryBlowListBase : public TVaskFamilyListBase<TSpirometryBlowContainer>
{ };

class TSpirometryBlowListReadOnly
    : public TVaskFamilyListReadOnly<TSpirometryBlowListBaseReadOnly, TSpirometryBlowListBase>
{
public:
    const TSpirometryBlowReadOnly& getReadOnly(int i) const { return ReadOnlyItem(i); }
    // Some blow has a flow-volume loop (a volume-time curve).
    bool AnyFVLoopAvailable() const;
    bool AnyVTGraphAvailable() const;

    // Appends one "blow" element per blow, in list order, to root (the
    // reading's "blows" element).
    void AddNode(TXmlNode root) const;
    // Writes the "BLOWDATA:" section of the reading at position index of the
    // timeline: "BLOWDATAINDEX:" + index, the blows, "ENDBLOWDATA:".
    void SaveToDIF(TextFile& file, int index) const;
};

// The editable list. It has no order of its own: blows stay in the order
// they were added, and so do the files.
class TSpirometryBlowList : public TVaskFamilyList<TSpirometryBlowListReadOnly>
{
public:
    TSpirometryBlow& getSpirometryBlow(int i) const { return EditableItem(i); }
    // Replaces (and frees) the blow at i by v, which the list owns from then on.
    void setSpirometryBlow(int i, std::unique_ptr<TSpirometryBlowContainer> v);

    // Reads the reading's "blows" element: every child element, whatever its
    // name, becomes a blow added to the list, labelled "<i> at
    // <readingDateTime>" in messages. Errors other than reported values pass
    // on; the blows read before stay.
    void ReadFromXML(TXmlNode node, IProcessUserMessage* messages, const QString& readingDateTime);
    // Reads the blows of a "BLOWDATA:" section, positioned after its
    // "BLOWDATAINDEX:" line, up to "ENDBLOWDATA:" or the end of the file.
    // Unknown lines are skipped with the line after them. Blows are labelled
    // in messages as by ReadFromXML.
    void ReadFromDIF(TextFile& file, IProcessUserMessage* messages, const QString& readingDateTime);

protected:
    void DoSort() override;
};

// Owning, duplicates allowed, not sorted.
class TSpirometryBlowListContainer : public TVaskFamilyListContainer<TSpirometryBlowList>
{ };
