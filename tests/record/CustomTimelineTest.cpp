/*
 * Checks a list of named scales, each with a minimum, a maximum and a colour: how entries compare,
 * when edits notify, and how the list travels through XML. A container owns the list: changes go
 * through Editable(), checks mostly through Locked(), and clients registered on the container hear
 * about edits. The XML tests write with AddNodes and read with ReadFromXML, whose flag chooses
 * merging and whose last argument collects messages or is null. Written numbers must come out the
 * same under a comma-decimal locale.
 */
#include "record/CustomTimeline.h"
#include "foundation/core/Exceptions.h"
#include "record/XmlDocument.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

namespace {

// Two lookups are compared here. EqualTo and IndexOf treat descriptions that differ only in case
// as the same, while IndexOfDescription wants the exact text.
TEST(CustomTimeline, EqualityIgnoresCaseButIndexOfDescriptionDoesNot)
{
    TCustomTimelineListContainer timelines;
    TCustomTimelineList& list = timelines.Editable();
    list.Add(std::make_unique<TCustomTimelineContainer>(QStringLiteral("Symptoms"), 0.f, 10.f, 0xFF));
    list.Add(std::make_unique<TCustomTimelineContainer>(QStringLiteral("SYMPTOMS"), 0.f, 10.f, 0xFF));

    EXPECT_TRUE(list.ReadOnlyItem(0).EqualTo(list.ReadOnlyItem(1)));
    EXPECT_EQ(list.IndexOfDescription(QStringLiteral("SYMPTOMS")), 1);
    EXPECT_EQ(list.IndexOfDescription(QStringLiteral("symptoms")), -1);
    // The second argument is where the search starts. "Symptoms" sits at index 0, so starting at 1
    // misses it, and a start beyond the end gives -1 instead of raising.
    EXPECT_EQ(list.IndexOfDescription(QStringLiteral("Symptoms"), 1), -1);
    EXPECT_EQ(list.IndexOfDescription(QStringLiteral("Symptoms"), 5), -1);
    // IndexOf goes by EqualTo, so asking for the entry at index 1 finds its equal at index 0
    // first.
    EXPECT_EQ(list.IndexOf(list.ReadOnlyItem(1)), 0);

    // Scale and colour must match exactly.
    const TCustomTimelineContainer otherMax(QStringLiteral("Symptoms"), 0.f, 10.5f, 0xFF);
    const TCustomTimelineContainer otherColour(QStringLiteral("Symptoms"), 0.f, 10.f, 0xFE);
    EXPECT_FALSE(list.ReadOnlyItem(0).EqualTo(otherMax.ReadOnlyItem()));
    EXPECT_FALSE(list.ReadOnlyItem(0).EqualTo(otherColour.ReadOnlyItem()));
}

TEST(CustomTimeline, SettingTheSameValueStillNotifies)
{
    QStringList log;
    TSpyClient spy(log, QStringLiteral("list"));
    TCustomTimelineListContainer timelines;
    timelines.Editable().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Cough"), 1.f, 5.f, 0));
    // The spy is registered after the Add, so the log holds only what the setters below send.
    timelines.RegisterClient(spy.Function());

    // Each setter is given the value the entry already has, and each must still notify once: four
    // calls, four log entries. The spy sits on the list's container, so this also shows that an
    // edit to an entry reaches the list's clients.
    TCustomTimeline& cough = timelines.Editable().getCustomTimeline(0);
    cough.SetMin(1.f);
    cough.SetMax(5.f);
    cough.SetDescription(QStringLiteral("Cough"));
    cough.SetColour(0);
    EXPECT_EQ(log, QStringList({"list:lntEdit", "list:lntEdit", "list:lntEdit", "list:lntEdit"}));
}

} // namespace

namespace {

TEST(CustomTimeline, XmlRoundTripWritesFifteenDigits)
{
    TCustomTimelineListContainer timelines;
    timelines.Editable().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Cough"), 0.1f, 12.5f, 0xFF));
    timelines.Editable().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Dose"), -3.f, 1e-7f, -2));
    TXmlDocument document;
    timelines.Locked().AddNodes(document.CreateRoot("demographic"));
    const QList<TXmlNode> items = document.Root().FindNode("customtimelines").Elements();
    ASSERT_EQ(items.size(), 2);
    const QList<TXmlNode> first = items[0].Elements();
    ASSERT_EQ(first.size(), 4);
    EXPECT_EQ(first[0].Name(), "name");
    EXPECT_EQ(first[1].Name(), "min");
    // 0.1f is stored as about 0.10000000149011612. Fifteen significant digits give this text,
    // enough to read the same float back, while 12.5 is written without trailing zeros.
    EXPECT_EQ(first[1].Value(), "0.100000001490116");
    EXPECT_EQ(first[2].Value(), "12.5");
    EXPECT_EQ(first[3].Name(), "colour");
    EXPECT_EQ(first[3].Value(), "255");
    EXPECT_EQ(items[1].FindNode("min").Value(), "-3");

    // The document goes through its text form, not just its nodes, so the negative minimum, the
    // very small maximum and the negative colour must all survive being saved and parsed.
    TXmlDocument reread;
    reread.LoadFromString(document.SaveToString());
    TCustomTimelineListContainer copy;
    copy.Editable().ReadFromXML(reread.Root().FindNode("customtimelines"), false, nullptr);
    EXPECT_TRUE(copy.Locked().Equal(timelines.Locked()));
    EXPECT_EQ(copy.Locked().getCustomTimelineReadOnly(0).Min(), 0.1f);
    EXPECT_EQ(copy.Locked().getCustomTimelineReadOnly(1).Max(), 1e-7f);

    // An empty list writes no "customtimelines" node at all, so the root stays without children.
    TCustomTimelineListContainer none;
    TXmlDocument empty;
    none.Locked().AddNodes(empty.CreateRoot("demographic"));
    EXPECT_FALSE(empty.Root().HasElements());
}

TEST(CustomTimeline, ReadingDefaultsMergeAndWrongChildren)
{
    TXmlDocument document;
    // "1,5" must read as 1.5, and MAX is found although it is in capitals. The name of the child
    // node itself is matched by case, so the "CustomTimeline" entry is left out with one message.
    document.LoadFromString(
        QStringLiteral("<customtimelines><customtimeline><name>A</name><min>1,5</min></customtimeline>"
                       "<CustomTimeline><name>X</name></CustomTimeline>"
                       "<customtimeline><name>B</name></customtimeline>"
                       "<customtimeline><name>C</name><MAX>2</MAX></customtimeline></customtimelines>"));
    TCustomTimelineListContainer timelines;
    TRecordingUserMessages messages;
    timelines.Editable().ReadFromXML(document.Root(), false, &messages);
    const TCustomTimelineListReadOnly& list = timelines.Locked();
    ASSERT_EQ(list.Count(), 3);
    // Entries without a colour take one by their place in the list. The refused node uses up no
    // place: B is second in the list and gets the second colour, although it is the third node in
    // the text.
    EXPECT_EQ(list.getCustomTimelineReadOnly(0).Colour(), 0x8080FF);
    EXPECT_EQ(list.getCustomTimelineReadOnly(1).Colour(), 0xFF8000);
    EXPECT_EQ(list.getCustomTimelineReadOnly(2).Colour(), 0x0000FF);
    EXPECT_EQ(list.getCustomTimelineReadOnly(0).Min(), 1.5f);
    EXPECT_EQ(list.getCustomTimelineReadOnly(2).Max(), 2.f);
    EXPECT_EQ(messages.Texts(),
        QStringList({"Invalid XML: Only \"CustomTimeline\" nodes allowed under \"CustomTimelines\""}));

    // Merging: an exactly equal description adds nothing, another case does.
    TXmlDocument more;
    more.LoadFromString(QStringLiteral("<customtimelines><customtimeline><name>A</name><min>9</min>"
                                       "</customtimeline><customtimeline><name>b</name></customtimeline>"
                                       "</customtimelines>"));
    timelines.Editable().ReadFromXML(more.Root(), true, &messages);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.getCustomTimelineReadOnly(0).Min(), 1.5f);
    EXPECT_EQ(list.getCustomTimelineReadOnly(3).Description(), "b");
    EXPECT_EQ(list.getCustomTimelineReadOnly(3).Colour(), 0x66AA22);

    // A minimum that is no number raises, and the four entries from before are still there
    // although the flag asks for no merge.
    TXmlDocument bad;
    bad.LoadFromString(QStringLiteral("<customtimelines><customtimeline><min>abc</min></customtimeline>"
                                      "</customtimelines>"));
    EXPECT_THROW(timelines.Editable().ReadFromXML(bad.Root(), false, &messages), Exception);
    EXPECT_EQ(list.Count(), 4);
}

TEST(CustomTimeline, ScaleTextsDoNotDependOnTheLocale)
{
    // The German locale must stay in force for both writing and reading, so the object lives to
    // the end of the test. 1234.5 would show a wrong decimal sign as well as a thousands
    // separator.
    const ScopedLocale german(CommaDecimalLocale, QLocale(QLocale::German, QLocale::Germany));
    REQUIRE_INSTALLED(german.Active(), "The de_DE.UTF-8 locale", "locales");
    TCustomTimelineListContainer timelines;
    timelines.Editable().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Cough"), 0.1f, 1234.5f, 0));
    TXmlDocument document;
    timelines.Locked().AddNodes(document.CreateRoot("demographic"));
    const TXmlNode item = document.Root().FindNode("customtimelines").FindNode("customtimeline");
    EXPECT_EQ(item.FindNode("min").Value(), "0.100000001490116");
    EXPECT_EQ(item.FindNode("max").Value(), "1234.5");
    TCustomTimelineListContainer copy;
    copy.Editable().ReadFromXML(document.Root().FindNode("customtimelines"), false, nullptr);
    EXPECT_TRUE(copy.Locked().Equal(timelines.Locked()));
}

} // namespace
