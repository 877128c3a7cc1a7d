/*
 * Compares, searches and sorts work exposures and moves them to and from XML. The comparison mode
 * is kept in the base object behind the list, where Equal consults it, so IndexOfDescription can
 * switch it for one search. ReadFromXML takes in the elements AddNodes writes and passes each
 * exposure through Add, which applies the ownership check.
 */
#include "record/WorkExposure.h"

#include "foundation/core/Finally.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/UserMessageProcessor.h"
#include "record/KDFExceptions.h"
#include "record/XmlDocument.h"

TColor DefaultWorkExposureColour(int count)
{
    // The colours repeat after six: counts 0 and 6 both give the first, count 7 the second.
    return DefaultWorkExposureColours[static_cast<size_t>(count % 6)];
}

bool TWorkExposureReadOnly::EqualTo(
    const TWorkExposureReadOnly& other, TWorkExposureComparisonMode mode) const
{
    switch (mode) {
    case wecDescription:
        return LowerCase(Description()) == LowerCase(other.Description());
    case wecAll:
        return LowerCase(Description()) == LowerCase(other.Description()) && Included() == other.Included()
            && Colour() == other.Colour();
    }
    throw EKDFException(QStringLiteral("Unsupported comparison mode in TWorkExposureReadOnly.EqualTo"));
}

TWorkExposureContainer::TWorkExposureContainer(const QString& description, bool included, TColor colour)
{
    Fields().FDescription = description;
    Fields().FIncluded = included;
    Fields().FColour = colour;
}

bool TWorkExposureListBaseReadOnly::Equal(
    const TWorkExposureReadOnly& a, const TWorkExposureReadOnly& b) const
{
    return a.EqualTo(b, FComparisonMode);
}

TWorkExposureComparisonMode TWorkExposureListReadOnly::ComparisonMode() const
{
    return static_cast<const TWorkExposureListBaseReadOnly&>(*FReadOnlyBase).ComparisonMode();
}

int TWorkExposureListReadOnly::IndexOfDescription(const QString& description, int firstIndex) const
{
    // The mode belongs to the base object, not to this view, so a const search can still switch
    // it.
    auto& base = static_cast<TWorkExposureListBaseReadOnly&>(*FReadOnlyBase);
    const TWorkExposureComparisonMode mode = base.ComparisonMode();
    base.SetComparisonMode(wecDescription);
    // Puts the mode back even when the search throws; otherwise a wecAll list would go on
    // comparing by description alone.
    const TFinally restore([&] { base.SetComparisonMode(mode); });
    // The flag and colour are fillers: in wecDescription mode only the description is compared.
    const TWorkExposureContainer key(description, true, 0);
    return IndexOf(key.ReadOnlyItem(), firstIndex);
}

bool TWorkExposureListReadOnly::Included(int i) const
{
    return i >= 0 && i < Count() && getWorkExposureReadOnly(i).Included();
}

void TWorkExposureListReadOnly::AddNodes(TXmlNode parent) const
{
    if (Count() == 0)
        return;
    TXmlNode list = parent.NodeNew("workexposures");
    for (int i = 0; i < Count(); ++i) {
        const TWorkExposureReadOnly& exposure = getWorkExposureReadOnly(i);
        TXmlNode node = list.NodeNew("workexposure");
        node.WriteText("name", exposure.Description());
        node.WriteBool("included", exposure.Included());
        node.WriteInteger("colour", exposure.Colour());
    }
}

void TWorkExposureList::ReadFromXML(TXmlNode node, bool merge, IProcessUserMessage* processor)
{
    for (const TXmlNode& child : node.Elements()) {
        if (!child.NameIs("workexposure")) {
            TellUser(processor,
                QStringLiteral("Invalid XML: Only \"workexposure\" nodes allowed under \"workexposures\""));
            continue;
        }
        // Taken anew for each element, since Count() grows with the adds: with two exposures in
        // the list the next one defaults to 0x0000FF.
        const TColor defaultColour = DefaultWorkExposureColour(Count());
        const QString description = child.ReadText("name");
        const bool included = child.ReadBool("included", true);
        // Converted even when merging, where the result is not used, so a colour that does not
        // convert raises in both modes.
        const TColor colour = child.ReadInteger("colour", defaultColour);
        // When merging, the search also sees exposures added earlier in this loop, so of a
        // description repeated in the element only the first is added.
        if (!merge)
            Add(description, included, colour);
        else if (IndexOfDescription(description, 0) < 0)
            Add(description, included, defaultColour);
    }
}

void TWorkExposureList::SetComparisonMode(TWorkExposureComparisonMode mode)
{
    static_cast<TWorkExposureListBaseReadOnly&>(*FReadOnlyBase).SetComparisonMode(mode);
}

bool TWorkExposureList::Add(const QString& description, bool included, TColor colour)
{
    // Checked before the container is made, because the list would have to free it.
    if (!FreeObjects())
        throw EKDFException(
            QStringLiteral("Cannot add new items to work exposure list if its objects will not be freed."));
    return Add(std::make_unique<TWorkExposureContainer>(description, included, colour));
}

void TWorkExposureList::DoSort()
{
    SortBy([](const TWorkExposureReadOnly& a, const TWorkExposureReadOnly& b) {
        return CompareText(a.Description(), b.Description());
    });
}
