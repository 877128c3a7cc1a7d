// What a KXF file holds either opens and is kept by the next save, or is
// refused at opening with a message naming it; nothing that opened goes
// missing at a later save without a word.

#include "record/CustomTimeline.h"
#include "record/SpirometryBlow.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryGraph.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One row of the table. The two byte arrays are pasted as raw XML into a fixed document, so they
// must be well formed by themselves, and an empty one leaves its parent element empty.
struct TKeptCase
{
    // Becomes the last part of the test's name through the generator at the end of the table, so
    // GoogleTest needs it unique and made of letters, digits or underscores.
    const char* name;
    QByteArray demographic; // elements inside "demographic"
    QByteArray timeline; // elements inside "timeline"
    // The full texts in the order shown to the user; an empty list means the file must open
    // without a message.
    QStringList messages;
    // What the record opened with, checked again after the save.
    std::function<void(const TSpirometryRecordReadOnly&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const TKeptCase& c, std::ostream* os)
{
    *os << c.name;
}

// Copies the entries into a QStringList so that one EXPECT_EQ compares number, order and text
// together.
QStringList Lines(const TVaskStringListReadOnly& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.getByIndex(i);
    return lines;
}

// The record's one custom timeline, hence index 0, which is where the value without a name is
// expected to land.
const QByteArray Symptoms = "<customtimelines><customtimeline><name>Symptoms</name><min>0</min><max>10</max>"
                            "<colour>255</colour></customtimeline></customtimelines>";

// A reading at 07:00 whose one blow has the flow-volume loop given.
QByteArray ReadingWithLoop(const QByteArray& loop)
{
    // The loop is inserted unescaped, so callers pass a whole "xy" or "fixedspace" element. The
    // 07:00 date-time is the one quoted in the expected messages.
    return "<reading><datetime>2021-05-03T07:00:00.000Z</datetime><values><pef>432</pef></"
           "values><blows><blow>"
           "<quality>Yes</quality><values><pef>432</pef></values><fvloop>"
        + loop + "</fvloop></blow></blows></reading>";
}

const TSpirometryGraphReadOnly* LoopOf(const TSpirometryRecordReadOnly& r)
{
    // Relies on reading 0 having a blow 0, as ReadingWithLoop gives it. Null means the blow was
    // read without a loop, so callers that look at points must test for it first.
    return r.Timeline().getReadingReadOnly(0).Blows().getReadOnly(0).FVLoop();
}

class KeptByTheNextSave : public ::testing::TestWithParam<TKeptCase>
{ };

} // namespace

TEST_P(KeptByTheNextSave, OpensWithItsMessagesAndSavesToTheSame)
{
    // The case is opened and checked, saved under another name and opened again in a fresh
    // container. The second open must be silent, because whatever the first one reported was
    // settled before the save.
    const TKeptCase& c = GetParam();
    TempFolder folder;
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(folder.Write(QStringLiteral("r.kxf"),
        "<serialspirometryrecords><serialspirometryrecord><version>2</version><demographic>" + c.demographic
            + "</demographic><timeline>" + c.timeline
            + "</timeline></serialspirometryrecord></serialspirometryrecords>"));
    TRecordingUserMessages messages;
    record.Editable().ReadFromKXF(&messages);
    EXPECT_EQ(messages.Texts(), c.messages);
    c.check(record.Locked());

    // A second name leaves the input file alone and makes sure the second open reads what the save
    // wrote.
    const QString saved = folder.File(QStringLiteral("saved.kxf"));
    record.Editable().SetFilename(saved);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    TSpirometryRecordContainer back;
    back.Editable().SetFilename(saved);
    TRecordingUserMessages again;
    back.Editable().ReadFromKXF(&again);
    EXPECT_TRUE(again.Texts().isEmpty()) << again.Texts().join(u'|').toStdString();
    EXPECT_TRUE(back.Locked().EqualTo(record.Locked()));
    // Equality would also hold if both records lacked the same thing, so the case's own check is
    // repeated on what came back.
    c.check(back.Locked());
}

INSTANTIATE_TEST_SUITE_P(Files, KeptByTheNextSave,
    ::testing::Values(
        // The message promises the first custom timeline; the value goes with it.
        TKeptCase{"CustomValueWithoutItsName", Symptoms,
            "<custom><datetime>2021-05-03T20:00:00.000Z</datetime><value>4</value></custom>",
            {"InvalidXML: Name node missing under custom at 03/05/2021 20:00 in kxf file. This will be put "
             "with "
             "the first type of custom data"},
            [](const TSpirometryRecordReadOnly& r) {
                // A failed ASSERT returns from this lambda alone; the test body goes on to the
                // save.
                ASSERT_EQ(r.Timeline().Count(), 1);
                // The timeline mixes kinds of events. The pointer form of the cast yields null for
                // another kind, which the next line turns into a plain failure.
                const auto* custom =
                    dynamic_cast<const TSpirometryCustomReadOnly*>(&r.Timeline().getSpirometryReadOnly(0));
                ASSERT_NE(custom, nullptr);
                EXPECT_EQ(custom->CustomIndex(), 0);
                EXPECT_EQ(custom->Value(), 4.0f);
            }},
        // Written bare, a treatment's text is its name.
        TKeptCase{"TreatmentsAsBareTextAndWithoutName",
            "<treatments><treatment>Oral Steroids</treatment><treatment/><treatment><name>Inhaler</name>"
            "</treatment></treatments>",
            "", {"Invalid XML: A \"treatment\" without a name was not read."},
            [](const TSpirometryRecordReadOnly& r) {
                // Of three entries the middle one has neither text nor name: it gives the single
                // message, and the other two keep their order.
                EXPECT_EQ(Lines(r.Demographic().Treatments()), QStringList({"Oral Steroids", "Inhaler"}));
            }},
        TKeptCase{"DevelopmentSetWithoutName",
            "<devsets><devset><name></name></devset><devset>Set A</devset></devsets>", "",
            {"Invalid XML: A \"devset\" without a name was not read."},
            [](const TSpirometryRecordReadOnly& r) {
                // An empty "name" element counts as no name, while the bare text of the second
                // entry is taken as its name.
                EXPECT_EQ(Lines(r.Demographic().DevSets()), QStringList({"Set A"}));
            }},
        // A value without a name is something a save keeps; an entry of neither is not.
        TKeptCase{"SupplementalInformationWithoutName",
            "<supplementalinformations><supplementalinformation/><supplementalinformation><value>yes</value>"
            "</supplementalinformation></supplementalinformations>",
            "", {"Invalid XML: A \"supplementalinformation\" without a name or a value was not read."},
            [](const TSpirometryRecordReadOnly& r) {
                const TVaskStringListReadOnly& info = r.Demographic().SupplementalInformation();
                // Two entries went in. The first, wholly empty, accounts for the message; the
                // second survives with an empty name.
                ASSERT_EQ(info.Count(), 1);
                EXPECT_EQ(info.getName(0), "");
                EXPECT_EQ(info.getValue(0), "yes");
            }},
        TKeptCase{"LoopOfXValuesWithoutYValues", "",
            ReadingWithLoop("<xy><xvalues><x>1</x><x>2</x></xvalues><yvalues/></xy>"),
            {"The x and y values of the flow-volume loop of blow 0 at 03/05/2021 07:00 differ in number (2 "
             "and "
             "0); the values without a partner were not read."},
            [](const TSpirometryRecordReadOnly& r) { EXPECT_EQ(LoopOf(r), nullptr); }},
        TKeptCase{"LoopOfMoreYValuesThanXValues", "",
            ReadingWithLoop("<xy><xvalues><x>1</x></xvalues><yvalues><y>5</y><y>6</y></yvalues></xy>"),
            {"The x and y values of the flow-volume loop of blow 0 at 03/05/2021 07:00 differ in number (1 "
             "and "
             "2); the values without a partner were not read."},
            [](const TSpirometryRecordReadOnly& r) {
                // One x against two y values makes one pair, (1, 5); the 6 has no partner and is
                // dropped. The pointer is asserted first because the lines below dereference it.
                ASSERT_NE(LoopOf(r), nullptr);
                ASSERT_EQ(LoopOf(r)->NumDataPoints(), 1);
                EXPECT_EQ(LoopOf(r)->getDataPointX(0), 1.0f);
                EXPECT_EQ(LoopOf(r)->getDataPointY(0), 5.0f);
            }},
        // Evenly spaced without a single point: nothing to keep but its spacing.
        TKeptCase{"EvenlySpacedLoopWithoutPoints", "",
            ReadingWithLoop("<fixedspace><firstx>0</firstx><spacingx>.5</spacingx><yvalues/></fixedspace>"),
            {}, [](const TSpirometryRecordReadOnly& r) { EXPECT_EQ(LoopOf(r), nullptr); }},
        // U+FEFF in front of a text is a character of the text, not a byte-order mark.
        TKeptCase{"TextsBeginningWithAZeroWidthNoBreakSpace",
            "<firstname>\xEF\xBB\xBF\xEF\xBB\xBF"
            "Ann</firstname><workplace>\xEF\xBB\xBF</workplace>",
            "", {},
            [](const TSpirometryRecordReadOnly& r) {
                EXPECT_EQ(r.Demographic().FirstName(), QStringLiteral("\uFEFF\uFEFFAnn"));
                // A text made of this character alone is not an empty text.
                EXPECT_EQ(r.Demographic().Workplace(), QStringLiteral("\uFEFF"));
            }}),
    [](const ::testing::TestParamInfo<TKeptCase>& info) { return std::string(info.param.name); });
