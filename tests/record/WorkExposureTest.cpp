/*
 * Checks how a list of work exposures compares, finds, sorts and notifies, and how it travels to
 * and from XML. The list tests share a fixture whose spy client writes notifications into a log,
 * which a test can compare with what its calls should have caused. Lists are changed through
 * Editable() and read through it or through Locked(). The XML tests either write nodes under a new
 * root and load the saved string into a second list, or parse handwritten XML straight into the
 * list. Where an error is expected, FAIL() follows the call that must raise, so a silent return is
 * caught too.
 */
#include "record/WorkExposure.h"
#include "record/KDFExceptions.h"
#include "record/XmlDocument.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

namespace {

class WorkExposureListTest : public ::testing::Test
{
protected:
    WorkExposureListTest() { exposures.RegisterClient(spy.Function()); }

    TWorkExposureList& list() { return exposures.Editable(); }

    // The order of these members matters: the log must exist before the spy that is built on it,
    // and the list container comes last so that it is destroyed first, while its registered client
    // is still alive.
    QStringList log;
    TSpyClient spy{log, QStringLiteral("list")};
    TWorkExposureListContainer exposures;
};

TEST(WorkExposure, ComparisonModes)
{
    const TWorkExposureContainer red(QStringLiteral("Bakery"), true, 0x0000FF);
    const TWorkExposureContainer blue(QStringLiteral("bakery"), true, 0xFF0000);
    const TWorkExposureContainer redOther(QStringLiteral("BAKERY"), true, 0x0000FF);
    const TWorkExposureContainer accented(QString::fromUtf8("BÄKERY"), true, 0x0000FF);
    const TWorkExposureContainer accentedLower(QString::fromUtf8("bäkery"), true, 0x0000FF);

    // The first two items differ in letter case and colour. Description mode overlooks both, while
    // wecAll notices the colour but still folds case, which is why red equals redOther in that
    // mode.
    EXPECT_TRUE(red.ReadOnlyItem().EqualTo(blue.ReadOnlyItem(), wecDescription));
    EXPECT_FALSE(red.ReadOnlyItem().EqualTo(blue.ReadOnlyItem(), wecAll));
    EXPECT_TRUE(red.ReadOnlyItem().EqualTo(redOther.ReadOnlyItem(), wecAll));
    // Only A-Z are folded.
    EXPECT_FALSE(accented.ReadOnlyItem().EqualTo(accentedLower.ReadOnlyItem(), wecDescription));
    // The cast forces a mode that EqualTo does not support; it has to raise instead of quietly
    // answering false.
    try {
        (void)red.ReadOnlyItem().EqualTo(blue.ReadOnlyItem(), static_cast<TWorkExposureComparisonMode>(2));
        FAIL() << "no exception";
    } catch (const EKDFException& e) {
        EXPECT_EQ(e.Message(), "Unsupported comparison mode in TWorkExposureReadOnly.EqualTo");
    }
}

TEST_F(WorkExposureListTest, IndexOfDescriptionIgnoresCaseAndKeepsTheMode)
{
    list().Add(QStringLiteral("Bakery"), false, 0x0000FF);
    list().Add(QStringLiteral("Unknown Exposure"), true, 0x8080FF);
    // The mode is set to wecAll before searching, so a search by description alone must work under
    // it and must leave it in place.
    list().SetComparisonMode(wecAll);

    EXPECT_EQ(list().IndexOfDescription(QStringLiteral("unknown exposure")), 1);
    // The second argument is the index where the search starts: "Bakery" sits at 0, so starting at
    // 1 misses it.
    EXPECT_EQ(list().IndexOfDescription(QStringLiteral("bakery"), 1), -1);
    // The whole description has to match; a leading part such as "Unknown" is not enough.
    EXPECT_EQ(list().IndexOfDescription(QStringLiteral("Unknown")), -1);
    EXPECT_EQ(list().ComparisonMode(), wecAll);

    // IndexOf and Equal follow the list's mode.
    const TWorkExposureContainer blueBakery(QStringLiteral("bakery"), false, 0xFF0000);
    EXPECT_EQ(list().IndexOf(blueBakery.ReadOnlyItem()), -1);
    list().SetComparisonMode(wecDescription);
    EXPECT_EQ(list().IndexOf(blueBakery.ReadOnlyItem()), 0);
}

TEST_F(WorkExposureListTest, IncludedOutsideTheListIsFalse)
{
    list().Add(QStringLiteral("A"), true, 0);
    list().Add(QStringLiteral("B"), false, 0);
    // The indices -1 and 2 lie just outside the two items and give false without raising. A false
    // result therefore does not tell an excluded item, such as B at 1, from an index that is out
    // of range.
    EXPECT_FALSE(list().Included(-1));
    EXPECT_TRUE(list().Included(0));
    EXPECT_FALSE(list().Included(1));
    EXPECT_FALSE(list().Included(2));
}

TEST_F(WorkExposureListTest, SettersAlwaysNotify)
{
    list().Add(QStringLiteral("A"), true, 0x8080FF);
    // Drops whatever was logged while adding, leaving only the setters' own notifications to
    // compare.
    log.clear();
    TWorkExposure& a = list().getWorkExposure(0);
    // The first three calls set values the item already holds, and only the last changes
    // something. Four lntEdit entries are expected, so the setters must not skip equal values.
    a.SetDescription(QStringLiteral("A"));
    a.SetIncluded(true);
    a.SetColour(0x8080FF);
    a.SetColour(0x123456);
    EXPECT_EQ(log, QStringList({"list:lntEdit", "list:lntEdit", "list:lntEdit", "list:lntEdit"}));
    EXPECT_EQ(a.Colour(), 0x123456);
}

TEST_F(WorkExposureListTest, AddToAListThatDoesNotOwnRaises)
{
    // The refusal must come before anything changes: the count stays 0 and nobody is notified. The
    // log is not cleared here, so it also shows that SetFreeObjects sends no notification.
    list().SetFreeObjects(false);
    try {
        list().Add(QStringLiteral("A"), true, 0);
        FAIL() << "no exception";
    } catch (const EKDFException& e) {
        EXPECT_EQ(
            e.Message(), "Cannot add new items to work exposure list if its objects will not be freed.");
    }
    EXPECT_EQ(list().Count(), 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(WorkExposureListTest, SortIgnoresCaseOfAToZ)
{
    // By plain character codes capitals come before small letters, which would give Abattoir,
    // Cannery, bakery. Folding A to Z puts bakery in the middle.
    list().Add(QStringLiteral("bakery"), true, 0);
    list().Add(QStringLiteral("Abattoir"), true, 0);
    list().Add(QStringLiteral("Cannery"), true, 0);
    list().Sort();
    EXPECT_EQ(list().getWorkExposure(0).Description(), "Abattoir");
    EXPECT_EQ(list().getWorkExposure(1).Description(), "bakery");
    EXPECT_EQ(list().getWorkExposure(2).Description(), "Cannery");
}

TEST(WorkExposure, DefaultColoursCycle)
{
    // Six colours repeat: index 6 gives the colour of index 0 again, and index 7 that of index 1.
    const TColor expected[] = {
        0x8080FF, 0xFF8000, 0x0000FF, 0x66AA22, 0x00FFFF, 0xCF729D, 0x8080FF, 0xFF8000};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(DefaultWorkExposureColour(i), expected[i]) << i;
}

} // namespace

namespace {

TEST_F(WorkExposureListTest, XmlRoundTripKeepsOrderAndValues)
{
    list().Add(QStringLiteral("Unknown Exposure"), true, 0x8080FF);
    // The ampersand and angle brackets must be escaped on saving, and the colour of -1 in the next
    // item must keep its sign.
    list().Add(QStringLiteral("Bakery & <Mill>"), false, 0xCF729D);
    list().Add(QStringLiteral("Minus"), true, -1);
    TXmlDocument document;
    exposures.Locked().AddNodes(document.CreateRoot("interpretation"));
    const TXmlNode written = document.Root().FindNode("workexposures");
    ASSERT_FALSE(written.IsNull());
    const QList<TXmlNode> first = written.Elements().first().Elements();
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(first[0].Name(), "name");
    EXPECT_EQ(first[1].Name(), "included");
    EXPECT_EQ(first[1].Value(), "true");
    EXPECT_EQ(first[2].Name(), "colour");
    // Colours are written as signed decimal numbers: 0x8080FF is 8421631.
    EXPECT_EQ(first[2].Value(), "8421631");
    EXPECT_EQ(written.Elements()[2].FindNode("colour").Value(), "-1");

    TXmlDocument reread;
    reread.LoadFromString(document.SaveToString());
    TWorkExposureListContainer copy;
    TRecordingUserMessages messages;
    // Makes Equal compare colours as well; with wecDescription a colour lost on the way would go
    // unnoticed.
    copy.Editable().SetComparisonMode(wecAll);
    copy.Editable().ReadFromXML(reread.Root().FindNode("workexposures"), false, &messages);
    EXPECT_TRUE(copy.Locked().Equal(exposures.Locked()));
    EXPECT_EQ(copy.Locked().getWorkExposureReadOnly(1).Description(), "Bakery & <Mill>");
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(WorkExposureListTest, EmptyListWritesNothing)
{
    TXmlDocument document;
    exposures.Locked().AddNodes(document.CreateRoot("interpretation"));
    // An empty list leaves out the "workexposures" element itself, not just its children.
    EXPECT_FALSE(document.Root().HasElements());
}

TEST_F(WorkExposureListTest, ReadingDefaultsAndWrongChildren)
{
    // Seven items give only a name, so they must come out included and coloured by position, the
    // seventh taking the first colour again. "WorkExposure" in capitals is skipped with a message,
    // as the element name is matched by exact case. The children "Included" and "COLOUR" of the
    // last item are still found, because child names are looked up in any case.
    QString xml = QStringLiteral("<workexposures>");
    for (int i = 1; i <= 7; ++i)
        xml += QStringLiteral("<workexposure><name>E%1</name></workexposure>").arg(i);
    xml += QStringLiteral("<WorkExposure><name>X</name></WorkExposure><workexposure><name>Off</name>"
                          "<Included>no</Included><COLOUR>255</COLOUR></workexposure></workexposures>");
    TXmlDocument document;
    document.LoadFromString(xml);
    TRecordingUserMessages messages;
    list().ReadFromXML(document.Root(), false, &messages);

    ASSERT_EQ(list().Count(), 8);
    const TColor expected[] = {0x8080FF, 0xFF8000, 0x0000FF, 0x66AA22, 0x00FFFF, 0xCF729D, 0x8080FF};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(list().getWorkExposure(i).Colour(), expected[i]) << i;
        EXPECT_TRUE(list().getWorkExposure(i).Included()) << i;
    }
    EXPECT_FALSE(list().getWorkExposure(7).Included());
    EXPECT_EQ(list().getWorkExposure(7).Colour(), 255);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0],
        (RecordedUserMessage{
            "", "Invalid XML: Only \"workexposure\" nodes allowed under \"workexposures\"", ""}));
}

TEST_F(WorkExposureListTest, MergeAddsOnlyNewDescriptionsInTheDefaultColour)
{
    // The "a" already in the list matches the "A" of the XML, so it keeps its own flag and colour.
    list().Add(QStringLiteral("a"), false, 0x123456);
    TXmlDocument document;
    document.LoadFromString(QStringLiteral("<workexposures>"
                                           "<workexposure><name>A</name><included>true</included>"
                                           "<colour>255</colour></workexposure>"
                                           "<workexposure><name>B</name><colour>255</colour></workexposure>"
                                           "</workexposures>"));
    list().ReadFromXML(document.Root(), true, nullptr);
    ASSERT_EQ(list().Count(), 2);
    EXPECT_FALSE(list().getWorkExposure(0).Included());
    EXPECT_EQ(list().getWorkExposure(0).Colour(), 0x123456);
    EXPECT_EQ(list().getWorkExposure(1).Description(), "B");
    // The 255 given in the XML is ignored when merging; B is placed at index 1 and takes that
    // position's default colour.
    EXPECT_EQ(list().getWorkExposure(1).Colour(), 0xFF8000);
}

TEST_F(WorkExposureListTest, UnreadableValuesRaiseAndKeepWhatWasRead)
{
    // Reading stops at B, whose flag cannot be read. A was added before that and stays, B is not
    // added and C is never reached, so a caller that catches the error holds a partly filled list.
    TXmlDocument document;
    document.LoadFromString(
        QStringLiteral("<workexposures><workexposure><name>A</name></workexposure>"
                       "<workexposure><name>B</name><included>maybe</included></workexposure>"
                       "<workexposure><name>C</name></workexposure></workexposures>"));
    try {
        list().ReadFromXML(document.Root(), false, nullptr);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot convert value to bool");
    }
    EXPECT_EQ(list().Count(), 1);
}

} // namespace
