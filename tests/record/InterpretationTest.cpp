/*
 * Tests the interpretation settings of a record: change notifications, presets, comparing and
 * copying, the two text descriptions, and XML reading and writing. Changes go through the
 * container's Editable() side and results are read from its Locked() side. A spy client writes the
 * notifications it gets into a string list, so a test can compare their kind, number and order. In
 * XML, some settings equal to the recommended preset are left out, so a reader has to apply that
 * preset before it reads.
 */
#include "record/Interpretation.h"
#include "foundation/core/Exceptions.h"
#include "record/XmlDocument.h"
#include "tests/foundation/SpyClient.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test a fresh interpretation and a spy that is not yet registered. Work done before
// Listen() therefore leaves no trace in the log, which lets a test set up its data first and then
// record only the step it is about.
class InterpretationTest : public ::testing::Test
{
protected:
    TInterpretation& edit() { return interpretation.Editable(); }
    const TInterpretationReadOnly& locked() { return interpretation.Locked(); }
    void Listen() { edit().RegisterClient(spy.Function()); }
    // The default colour is the one that reading gives to the "Unknown Exposure" entry.
    void AddExposure(const QString& description, bool included, TColor colour = 0x8080FF)
    {
        edit().WorkExposures().Add(description, included, colour);
    }

    // The order of these members matters. The spy takes a reference to the log, so the log comes
    // first. Members are destroyed in reverse, so the interpretation goes first and can still send
    // its lntFreeing to a living spy and log.
    QStringList log;
    TSpyClient spy{log, QStringLiteral("i")};
    TInterpretationContainer interpretation;
};

// Builds the expected log for n equal notifications; zero or a negative n gives an empty list.
QStringList Repeated(const QString& entry, int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << entry;
    return list;
}

TEST_F(InterpretationTest, OnlyChangedSettingsNotify)
{
    Listen();
    // These four values are what a fresh interpretation already holds, so none of the calls is a
    // change.
    edit().SetDay(false);
    edit().SetLinear(tsNotSure);
    edit().SetRandomErrorAbsoluteStep(0.0f);
    edit().SetMustHaveMeasures({});
    EXPECT_TRUE(log.isEmpty());

    // Five calls but three changes: the repeated step and the repeated set of measures are silent.
    edit().SetRandomErrorAbsoluteStep(0.1f);
    edit().SetRandomErrorAbsoluteStep(0.1f);
    edit().SetMustHaveMeasures({ortFEV1});
    edit().SetMustHaveMeasures({ortFEV1});
    edit().SetCurbReadingsAt(3);
    EXPECT_EQ(log, Repeated("i:lntEdit", 3));
}

TEST_F(InterpretationTest, WorkExposureNotificationsReachTheClients)
{
    Listen();
    AddExposure(QStringLiteral("Bakery"), true);
    // The exposure is already included, yet an lntEdit is expected. Unlike the settings above, an
    // exposure's setter notifies even when the value stays the same.
    edit().WorkExposures().getWorkExposure(0).SetIncluded(true);
    EXPECT_EQ(log, QStringList({"i:lntAdd", "i:lntEdit"}));
}

TEST_F(InterpretationTest, FreeingTellsTheClients)
{
    // A container of its own, so that it can be destroyed while the test can still look at the
    // log.
    auto owned = std::make_unique<TInterpretationContainer>();
    owned->Editable().RegisterClient(spy.Function());
    owned.reset();
    EXPECT_EQ(log, QStringList({"i:lntFreeing"}));
}

TEST_F(InterpretationTest, CopyIsOneBatch)
{
    TInterpretationContainer source;
    source.Editable().WorkExposures().Add(QStringLiteral("Unknown Exposure"), true, 0x8080FF);
    source.Editable().WorkExposures().Add(QStringLiteral("Bakery"), false, 0x0000FF);
    source.Editable().setAsReccomended();
    source.Editable().SetReadingType(ortFEV1);
    // This entry has to disappear: Copy replaces the exposure list, leaving the two from the
    // source. It is added before Listen() to keep its lntAdd out of the log.
    AddExposure(QStringLiteral("Old"), true);
    Listen();

    edit().Copy(source.Locked());
    EXPECT_EQ(log, QStringList({"i:lntBatch"}));
    EXPECT_TRUE(locked().EqualTo(source.Locked()));
    EXPECT_EQ(locked().WorkExposures().Count(), 2);
    EXPECT_EQ(locked().ReadingType(), ortFEV1);
}

TEST_F(InterpretationTest, PresetsNotifyEachChangeAndOnceMore)
{
    Listen();
    edit().setAsReccomended();
    // Linear, Day, the two exclusions and LongOffLength change; then the closing edit.
    EXPECT_EQ(log, Repeated("i:lntEdit", 6));
    EXPECT_TRUE(locked().AsReccomended());
    EXPECT_TRUE(locked().AsBasicReccomended());
    EXPECT_FALSE(locked().ResearchOnly());
}

// The preset clears the long work curb and sets its length back to 0, but keeps the reading type
// and the required measures. With required measures still set, the result does not count as
// recommended and is for research only.
TEST_F(InterpretationTest, RecommendedPresetKeepsMustHaveMeasures)
{
    edit().SetMustHaveMeasures({ortPEF});
    edit().SetCurbLongWork(true);
    edit().SetCurbLongWorkAt(4);
    edit().SetReadingType(ortFVC);
    edit().setAsReccomended();
    EXPECT_FALSE(locked().CurbLongWork());
    EXPECT_EQ(locked().CurbLongWorkAt(), 0);
    EXPECT_EQ(locked().LongOffLength(), 7);
    EXPECT_EQ(locked().ReadingType(), ortFVC);
    EXPECT_EQ(locked().MustHaveMeasures(), TReadingTypeSet({ortPEF}));
    EXPECT_FALSE(locked().AsReccomended());
    EXPECT_TRUE(locked().ResearchOnly());
}

TEST_F(InterpretationTest, SolarPresetIncludesEveryExposure)
{
    AddExposure(QStringLiteral("A"), false);
    AddExposure(QStringLiteral("B"), true);
    // The recommended preset overwrites this value with its own, so Linear has to be set to tsNo
    // again before the solar preset. That second value shows that setAsSolar leaves Linear alone.
    edit().SetLinear(tsNo);
    edit().setAsReccomended();
    edit().SetLinear(tsNo);
    // Turns off the pseudo day and both exclusions that the recommended preset had turned on, and
    // includes exposure A, which was added as not included.
    edit().setAsSolar();
    EXPECT_EQ(locked().Linear(), tsNo);
    EXPECT_FALSE(locked().Day());
    EXPECT_FALSE(locked().ExcludeRanges());
    EXPECT_FALSE(locked().ExcludeReadings());
    EXPECT_TRUE(locked().WorkExposures().Included(0));
    EXPECT_TRUE(locked().WorkExposures().Included(1));
    EXPECT_FALSE(locked().AsBasicReccomended());
    EXPECT_FALSE(locked().ResearchOnly());
}

TEST_F(InterpretationTest, EqualToComparesEverySettingAndExposuresCaseSensitively)
{
    TInterpretationContainer other;
    AddExposure(QStringLiteral("Bakery"), true);
    other.Editable().WorkExposures().Add(QStringLiteral("Bakery"), true, 0x8080FF);
    edit().setAsReccomended();
    other.Editable().setAsReccomended();
    EXPECT_TRUE(locked().EqualTo(other.Locked()));

    // Each difference is undone before the next one is made, so every failed comparison has a
    // single cause. The last one is only the case of the exposure's name.
    other.Editable().SetCurbReadingsRandomly(true);
    EXPECT_FALSE(locked().EqualTo(other.Locked()));
    other.Editable().SetCurbReadingsRandomly(false);
    other.Editable().SetRandomErrorAbsoluteUpperRange(0.5f);
    EXPECT_FALSE(locked().EqualTo(other.Locked()));
    other.Editable().SetRandomErrorAbsoluteUpperRange(0);
    other.Editable().WorkExposures().getWorkExposure(0).SetDescription(QStringLiteral("bakery"));
    EXPECT_FALSE(locked().EqualTo(other.Locked()));

    // Two interpretations without exposures and with equal settings are equal.
    TInterpretationContainer a, b;
    EXPECT_TRUE(a.Locked().EqualTo(b.Locked()));
}

// Exposures are matched by name without regard to case. Bakery takes the included flag of BAKERY
// but keeps its own spelling and colour. Office has no partner and keeps its flag, and Mill is not
// added. The other settings are copied as usual, in one batch.
TEST_F(InterpretationTest, CopyKeepWorkExposuresTakesOnlyTheFlags)
{
    AddExposure(QStringLiteral("Bakery"), false, 0x0000FF);
    AddExposure(QStringLiteral("Office"), true, 0x00FF00);
    TInterpretationContainer source;
    source.Editable().WorkExposures().Add(QStringLiteral("BAKERY"), true, 0x123456);
    source.Editable().WorkExposures().Add(QStringLiteral("Mill"), false, 0x654321);
    source.Editable().setAsReccomended();
    source.Editable().SetTFT(true);
    Listen();

    edit().CopyKeepWorkExposures(source.Locked());
    EXPECT_EQ(log, QStringList({"i:lntBatch"}));
    EXPECT_TRUE(locked().TFT());
    EXPECT_TRUE(locked().Day());
    EXPECT_EQ(locked().LongOffLength(), 7);
    const TWorkExposureListReadOnly& mine = locked().WorkExposures();
    ASSERT_EQ(mine.Count(), 2);
    EXPECT_EQ(mine.getWorkExposureReadOnly(0).Description(), "Bakery");
    EXPECT_TRUE(mine.getWorkExposureReadOnly(0).Included());
    EXPECT_EQ(mine.getWorkExposureReadOnly(0).Colour(), 0x0000FF);
    EXPECT_TRUE(mine.getWorkExposureReadOnly(1).Included());
}

// One row of the table below: set is applied to a fresh interpretation, then description is
// compared with the long text and code with the short one.
struct DescriptionCase
{
    const char* name;
    std::function<void(TInterpretation&)> set;
    const char* description;
    const char* code;
};

TEST_F(InterpretationTest, DescriptionsOfSettings)
{
    // Each case starts with one included exposure, which gives the 1 in the codes. The first code
    // reads as L for linear, 1 for the exposure, D for the pseudo day, DE for excluded days and RE
    // for excluded readings. A Linear of tsNo adds nothing to either text.
    const DescriptionCase cases[] = {
        {"recommended preset", [](TInterpretation& i) { i.setAsReccomended(); },
            "Linear, Unknown Exposure, Pseudo Day, Days Excluded, Readings Excluded", "L1DDERE"},
        {"linearity not known, 252",
            [](TInterpretation& i) {
                i.SetLinear(tsNotSure);
                i.SetTFT(true);
            },
            "Unknown Lineararity, Unknown Exposure, 252", "L?1252"},
        {"wake-bed first",
            [](TInterpretation& i) {
                // With no linearity and no included exposure, the wake-bed text comes first and is
                // followed by a space and no comma. In the next case it follows another item and
                // has a comma on both sides.
                i.SetLinear(tsNo);
                i.WorkExposures().getWorkExposure(0).SetIncluded(false);
                i.SetWakeBed(true);
                i.SetCurbReadings(true);
                i.SetCurbReadingsAt(5);
            },
            "Wake - Bed Curb readings at 5 readings", "WBCR5"},
        {"wake-bed after another item",
            [](TInterpretation& i) {
                i.SetLinear(tsYes);
                i.SetWakeBed(true);
                i.SetCurbReadings(true);
                i.SetCurbReadingsAt(4);
                i.SetCurbReadingsRandomly(true);
                i.SetCurbReadingsRandomlyAt(6);
            },
            "Linear, Unknown Exposure, Wake - Bed , Curb readings at 4 readings, Curb readings randomly at 6 "
            "readings",
            "L1WBCR4CR6"},
        {"rest and work days in their own orders",
            [](TInterpretation& i) {
                // The two texts differ in order: the long one names work days before rest days,
                // while the code has CRD3 before CWD2.
                i.SetLinear(tsNo);
                i.SetCurbWorkDays(true);
                i.SetCurbWorkDaysAt(2);
                i.SetCurbRestDays(true);
                i.SetCurbRestDaysAt(3);
                i.SetExcludeDaysWithFewReadings(true);
                i.SetExcludeDaysWithFewReadingsAt(4);
            },
            "Unknown Exposure, Exclude days with few readings at 4 days, Curb work days at 2 days, Curb rest "
            "days "
            "at 3 days",
            "1EDWFR4CRD3CWD2"},
        {"shift and off-period curbs",
            [](TInterpretation& i) {
                i.SetLinear(tsNo);
                i.SetCurbLongRest(true);
                i.SetCurbLongRestAt(9);
                i.SetCurbLongNightShifts(true);
                i.SetCurbLongNightShiftsAt(3);
                i.SetLeftCurbLongWork(true);
                i.SetLeftCurbLongWorkAt(8);
            },
            "Unknown Exposure, Curb long off at 9 days, Curb long night shifts at 3 days, Left curb long "
            "work at 8 "
            "days",
            "1CLO9CLNS3RCLW8"},
        {"left trim of long offs",
            [](TInterpretation& i) {
                i.SetLinear(tsNo);
                // The length of long offs is shown only together with the left trim. The
                // recommended preset also sets it to 7, yet its texts do not mention it.
                i.SetLongOffLength(7);
                i.SetLeftTrimLongOffs(true);
                i.SetLeftTrimLongOffsAt(2);
            },
            "Unknown Exposure, Left trim long offs at 2 days, long offs are 7days long", "1LTLO 2 7"},
        {"random error in PEF units",
            [](TInterpretation& i) {
                i.SetLinear(tsNo);
                i.SetRandomErrorAbsolute(true);
                // The lower range is entered as a positive number and shown with a minus sign: 10
                // becomes -10.
                i.SetRandomErrorAbsoluteLowerRange(10);
                i.SetRandomErrorAbsoluteUpperRange(20);
                i.SetRandomErrorAbsoluteStep(5);
            },
            "Unknown Exposure, Adding Random Absolute Error between -10 and +20 in steps of 5",
            "1ARAE-10+20step5"},
        {"random error in FEV1 units",
            [](TInterpretation& i) {
                i.SetLinear(tsNo);
                // FEV1 values are shown with two decimals, so 0.1 becomes 0.10, while the PEF case
                // above shows whole numbers.
                i.SetReadingType(ortFEV1);
                i.SetRandomErrorAbsolute(true);
                i.SetRandomErrorAbsoluteLowerRange(0.1f);
                i.SetRandomErrorAbsoluteUpperRange(0.25f);
                i.SetRandomErrorAbsoluteStep(0.05f);
            },
            "Unknown Exposure, Adding Random Absolute Error between -0.10 and +0.25 in steps of 0.05",
            "1ARAE-0.10+0.25step0.05"},
        {"readings must have",
            [](TInterpretation& i) {
                i.SetLinear(tsNo);
                // The measures are given with FEV1 first but come out with PEF first, so the text
                // does not follow the order of this list.
                i.SetMustHaveMeasures({ortFEV1, ortPEF});
            },
            "Unknown Exposure, Readings must have: PEF FEV1", "1- PEF FEV1"},
    };
    for (const DescriptionCase& c : cases) {
        // A new container for each case keeps the settings of one from leaking into the next.
        TInterpretationContainer subject;
        subject.Editable().WorkExposures().Add(QStringLiteral("Unknown Exposure"), true, 0x8080FF);
        c.set(subject.Editable());
        EXPECT_EQ(subject.Locked().Description(), c.description) << c.name;
        EXPECT_EQ(subject.Locked().VShortDescription(), c.code) << c.name;
    }
}

// Positions start at 1 and count excluded exposures too: A is 1, B is skipped and C is 3, so the
// code is L followed by 13.
TEST_F(InterpretationTest, IncludedExposuresGiveTheirPositions)
{
    AddExposure(QStringLiteral("A"), true);
    AddExposure(QStringLiteral("B"), false);
    AddExposure(QStringLiteral("C"), true);
    edit().SetLinear(tsYes);
    EXPECT_EQ(locked().Description(), "Linear, A, C");
    EXPECT_EQ(locked().VShortDescription(), "L13");
}

} // namespace

namespace {

// The names of an element's children, in order.
QStringList ChildNames(const TXmlNode& node)
{
    QStringList names;
    for (const TXmlNode& child : node.Elements())
        names << child.Name();
    return names;
}

TEST_F(InterpretationTest, RecommendedPresetNodeLeavesOutTheDefaults)
{
    AddExposure(QStringLiteral("Unknown Exposure"), true);
    edit().setAsReccomended();
    TXmlDocument document;
    // AddNodes creates the interpretation element itself, under the node it is given.
    locked().AddNodes(document.CreateRoot("demographic"));
    const TXmlNode node = document.Root().FindNode("interpretation");
    // Linear and the reading type are missing because they have their preset values. The pseudo
    // day, the two exclusions and twofivetwo are written whatever they hold, as the false value of
    // twofivetwo shows.
    EXPECT_EQ(ChildNames(node),
        QStringList({"dayinterpretation", "excludemarkedranges", "excludemarkedreadings", "twofivetwo",
            "workexposures"}));
    EXPECT_EQ(node.FindNode("dayinterpretation").Value(), "true");
    EXPECT_EQ(node.FindNode("twofivetwo").Value(), "false");

    // A fresh interpretation (all zero) keeps Linear not sure: readers start from the preset.
    TInterpretationContainer fresh;
    fresh.Editable().ReadFromXML(node, nullptr);
    EXPECT_EQ(fresh.Locked().Linear(), tsNotSure);
    TInterpretationContainer preset;
    preset.Editable().setAsReccomended();
    preset.Editable().ReadFromXML(node, nullptr);
    EXPECT_TRUE(preset.Locked().EqualTo(locked()));
}

TEST_F(InterpretationTest, XmlRoundTripOfOtherSettings)
{
    AddExposure(QStringLiteral("Bakery"), false, 0x0000FF);
    AddExposure(QStringLiteral("Office"), true, 0xFF8000);
    edit().setAsReccomended();
    edit().SetLinear(tsNo);
    edit().SetReadingType(ortFEF2575);
    edit().SetTFT(true);
    edit().SetExcludeRanges(false);
    TXmlDocument document;
    locked().AddNodes(document.CreateRoot("demographic"));
    const TXmlNode node = document.Root().FindNode("interpretation");
    // Now linear and readingtype appear, since both differ from the preset. The marked ranges
    // element is still there although its setting is false.
    EXPECT_EQ(ChildNames(node),
        QStringList({"linear", "dayinterpretation", "excludemarkedranges", "excludemarkedreadings",
            "twofivetwo", "readingtype", "workexposures"}));
    EXPECT_EQ(node.FindNode("linear").Value(), "No");
    EXPECT_EQ(node.FindNode("readingtype").Value(), "fef2575");

    TXmlDocument reread;
    // Going through text and a second document tests the written form as well as the node tree.
    reread.LoadFromString(document.SaveToString());
    TInterpretationContainer copy;
    // The preset has to come first. The element holds nothing for the long off length, for
    // example, so its 7 can only come from here.
    copy.Editable().setAsReccomended();
    copy.Editable().ReadFromXML(reread.Root().FindNode("interpretation"), nullptr);
    EXPECT_TRUE(copy.Locked().EqualTo(locked()));
}

// An element without children leaves the settings as they are, but the exposures are still
// replaced: Bakery gives way to a single included "Unknown Exposure". The log shows that this
// entry is added after the batch has ended, so clients get a separate lntAdd.
TEST_F(InterpretationTest, EmptyElementKeepsSettingsAndGivesTheUnknownExposure)
{
    AddExposure(QStringLiteral("Bakery"), false, 0x0000FF);
    edit().setAsReccomended();
    edit().SetReadingType(ortFEV1);
    Listen();
    TXmlDocument document;
    document.LoadFromString(QStringLiteral("<interpretation/>"));
    edit().ReadFromXML(document.Root(), nullptr);
    EXPECT_TRUE(locked().AsReccomended());
    EXPECT_EQ(locked().ReadingType(), ortFEV1);
    ASSERT_EQ(locked().WorkExposures().Count(), 1);
    const TWorkExposureReadOnly& unknown = locked().WorkExposures().getWorkExposureReadOnly(0);
    EXPECT_EQ(unknown.Description(), "Unknown Exposure");
    EXPECT_TRUE(unknown.Included());
    EXPECT_EQ(unknown.Colour(), 0x8080FF);
    EXPECT_EQ(log, QStringList({"i:lntBatch", "i:lntAdd"}));
}

// Values are stricter than element names: "yes" is no linearity, FEV1 has to be in lower case, and
// an empty element is no boolean. The exception leaves the existing exposure in place, because it
// is raised before the list is replaced.
TEST_F(InterpretationTest, UnconvertibleValuesRaise)
{
    struct Case
    {
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"<interpretation><linear>yes</linear></interpretation>", "Error in T3S value"},
        {"<interpretation><readingtype>FEV1</readingtype></interpretation>",
            "Invalid type in LowerCaseStringToReadingType: FEV1"},
        {"<interpretation><twofivetwo></twofivetwo></interpretation>", "Cannot convert value to bool"},
        {"<interpretation><dayinterpretation>x</dayinterpretation></interpretation>",
            "Cannot convert value to bool"},
    };
    for (const Case& c : cases) {
        TInterpretationContainer subject;
        subject.Editable().WorkExposures().Add(QStringLiteral("Kept"), false, 1);
        TXmlDocument document;
        document.LoadFromString(QString::fromUtf8(c.xml));
        try {
            subject.Editable().ReadFromXML(document.Root(), nullptr);
            // Reached only when the reading raised nothing.
            ADD_FAILURE() << c.xml;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(subject.Locked().WorkExposures().getWorkExposureReadOnly(0).Description(), "Kept");
    }
}

// Element names match in any case, and both Y and 1 count as true. The wx element is reported
// through the messages object and skipped, so one exposure remains.
TEST_F(InterpretationTest, ReadingAcceptsAnyCaseOfNamesAndBooleanForms)
{
    TRecordingUserMessages messages;
    TXmlDocument document;
    document.LoadFromString(
        QStringLiteral("<interpretation><Linear>Not Sure</Linear><DayInterpretation>Y"
                       "</DayInterpretation><EXCLUDEMARKEDREADINGS>1</EXCLUDEMARKEDREADINGS>"
                       "<workexposures><wx/><workexposure><name>A</name></workexposure>"
                       "</workexposures></interpretation>"));
    // A fresh interpretation is already tsNotSure, so Linear is moved away first to show that the
    // value is really read.
    edit().SetLinear(tsYes);
    edit().ReadFromXML(document.Root(), &messages);
    EXPECT_EQ(locked().Linear(), tsNotSure);
    EXPECT_TRUE(locked().Day());
    EXPECT_TRUE(locked().ExcludeReadings());
    EXPECT_EQ(locked().WorkExposures().Count(), 1);
    EXPECT_EQ(messages.Texts(),
        QStringList({"Invalid XML: Only \"workexposure\" nodes allowed under \"workexposures\""}));
}

} // namespace

namespace {

TEST_F(InterpretationTest, UnnotifiedWritesAreSilent)
{
    Listen();
    // UnnotifiedSettings gives direct access to the stored fields, here the one behind TFT(). The
    // write takes effect at once but clients hear nothing of it, so code that writes this way has
    // to tell them itself if they need to know.
    edit().UnnotifiedSettings().FTFT = true;
    EXPECT_TRUE(locked().TFT());
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
