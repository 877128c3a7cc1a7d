/*
 * Exercises a recording's container: how it notifies clients, which views its flags permit, how it
 * describes itself and how edits change its timeline and work exposures. Spy clients append
 * "name:change" to one shared log, so a single comparison checks both what was sent and in which
 * order. Registering a client already delivers a batch, so tests clear the log before the step
 * they examine. Edits go through Editable and checks through Locked, which raises no error on a
 * read-only record. Clients are unregistered before they are destroyed, because the record would
 * otherwise still refer to them.
 */
#include "record/SpirometryRecord.h"

#include "foundation/core/DateTime.h"
#include "foundation/core/Exceptions.h"
#include "record/ModelMessages.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/ScopedLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixes year and month at March 2020, so tests give just a day and a time.
TDateTime At(int day, int hour, int minute = 0)
{
    return EncodeDateTime(2020, 3, day, hour, minute, 0, 0);
}

// The timeline as "<type ordinal>@<dd hh:nn>" lines.
QStringList Items(const TSpirometryRecordReadOnly& record)
{
    QStringList items;
    const TSpirometryListReadOnly& timeline = record.Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
        DecodeDateTime(item.DateTime(), y, m, d, h, n, s, ms);
        items.append(QStringLiteral("%1@%2 %3:%4")
                         .arg(int(item.ItemType()))
                         .arg(d)
                         .arg(h, 2, 10, QLatin1Char('0'))
                         .arg(n, 2, 10, QLatin1Char('0')));
    }
    return items;
}

// Builds one expected line in the same format as Items, so the two must change together. The day
// is not padded but hour and minute are: day 2 at 7 ends in "@2 07:00".
QString Ev(TarvoEventType type, int day, int hour, int minute = 0)
{
    return QStringLiteral("%1@%2 %3:%4")
        .arg(int(type))
        .arg(day)
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

} // namespace

// ---------------------------------------------------------------- client notification

TEST(SpirometryRecordClients, RegisteringDeliversBatchAtOnceEvenInsideABracket)
{
    QStringList log;
    TSpirometryRecordContainer record;
    TRecordClientSpy a(QStringLiteral("A"), log);
    TRecordClientSpy b(QStringLiteral("B"), log);
    record.Locked().RegisterClient(a);
    record.Editable().BeginUpdates();
    // B gets its batch although updates are being held back, since registration brings a new
    // client up to date directly. A hears nothing, as nothing was edited.
    record.Locked().RegisterClient(b);
    EXPECT_EQ(log, QStringList({"A:batch", "B:batch"}));
    record.Editable().EndUpdates();
    // The spies were declared after the record and so are destroyed before it. Without these calls
    // the record would send its closing to dead objects.
    record.Locked().UnregisterClient(a);
    record.Locked().UnregisterClient(b);
}

TEST(SpirometryRecordClients, LastRegisteredIsCalledFirst)
{
    QStringList log;
    TSpirometryRecordContainer record;
    TRecordClientSpy a(QStringLiteral("A"), log), b(QStringLiteral("B"), log), c(QStringLiteral("C"), log);
    for (TRecordClientSpy* client : {&a, &b, &c})
        record.Locked().RegisterClient(*client);
    // Drops the three batches that registering produced.
    log.clear();
    // A new file name is reported as a demographic change.
    record.Editable().SetFilename(QStringLiteral("/data/rec01.kxf"));
    EXPECT_EQ(log, QStringList({"C:demographic", "B:demographic", "A:demographic"}));
    for (TRecordClientSpy* client : {&a, &b, &c})
        record.Locked().UnregisterClient(*client);
}

TEST(SpirometryRecordClients, NestedBracketsGiveOneBatchAndMarkModified)
{
    QStringList log;
    TSpirometryRecordContainer record;
    TRecordClientSpy a(QStringLiteral("A"), log), b(QStringLiteral("B"), log);
    record.Locked().RegisterClient(a);
    record.Locked().RegisterClient(b);
    log.clear();
    TSpirometryRecord& editable = record.Editable();
    editable.BeginUpdates();
    editable.BeginUpdates();
    editable.AddEvent(At(2, 7), oeWakeUp);
    editable.AddEvent(At(2, 8), oeStartWork);
    // Closes just the inner bracket. The count is still one, so the next AddEvent is held back as
    // well.
    editable.EndUpdates();
    editable.AddEvent(At(2, 17), oeEndWork);
    EXPECT_TRUE(log.isEmpty());
    // Closing the outer bracket brings the count to zero and releases one batch per client,
    // whatever the number of edits: three events here.
    editable.EndUpdates();
    EXPECT_EQ(log, QStringList({"B:batch", "A:batch"}));
    EXPECT_TRUE(record.Locked().Modified());
    EXPECT_FALSE(record.Locked().Updating());
    record.Locked().UnregisterClient(a);
    record.Locked().UnregisterClient(b);
}

TEST(SpirometryRecordClients, AddOutsideABracketTellsTimelineThenBatch)
{
    QStringList log;
    TSpirometryRecordContainer record;
    TRecordClientSpy a(QStringLiteral("A"), log);
    record.Locked().RegisterClient(a);
    log.clear();
    record.Editable().AddEvent(At(2, 7), oeWakeUp);
    // Without a bracket a single AddEvent sends two messages, the specific change first and then a
    // batch. Inside a bracket the specific one is not sent at all.
    EXPECT_EQ(log, QStringList({"A:timeline", "A:batch"}));
    record.Locked().UnregisterClient(a);
}

TEST(SpirometryRecordClients, DestructionSendsClosingOnceAndLast)
{
    QStringList log;
    // The spies are declared outside the block so that they outlive the record, whose destruction
    // calls them.
    TRecordClientSpy a(QStringLiteral("A"), log), b(QStringLiteral("B"), log);
    {
        TSpirometryRecordContainer record;
        record.Locked().RegisterClient(a);
        record.Locked().RegisterClient(b);
        // Gives the record some content, so that B can check below that it is still readable while
        // closing is being sent.
        record.Editable().AddComment(At(1, 0), At(2, 0), QStringLiteral("u"), QStringLiteral("note"), false);
        record.Editable().BeginUpdates(); // still open when the record goes
        // B unregisters itself when told of the closing, and reads the record while doing so.
        b.OnChange = [&](TSpirometryRecordContainer& closing, TRecordChangeType change) {
            if (change == cClosing) {
                EXPECT_EQ(closing.Locked().Comments().Count(), 1);
                // Removes a client from the list while the record is walking through it. The walk
                // must cope with this and still reach A.
                closing.Locked().UnregisterClient(b);
            }
        };
        // Leaves just what the destructor sends. The updates still held back by the open bracket
        // are dropped, so no batch precedes the closing.
        log.clear();
    }
    EXPECT_EQ(log, QStringList({"B:closing", "A:closing"}));
}

TEST(SpirometryRecordClients, FilenameChangeNotifiesOnlyWhenDifferent)
{
    QStringList log;
    TSpirometryRecordContainer record;
    TRecordClientSpy a(QStringLiteral("A"), log);
    TSpirometryRecord& editable = record.Editable();
    editable.SetFilename(QStringLiteral("/data/rec01.kxf"));
    // Must come after the first SetFilename, because a changed name turns the overwrite check back
    // on.
    editable.SetCheckOverwrite(false);
    record.Locked().RegisterClient(a);
    log.clear();

    // Setting the same name again is a complete no-op: no message, and the overwrite check stays
    // off.
    editable.SetFilename(QStringLiteral("/data/rec01.kxf"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(record.Locked().CheckOverwrite());

    // Names are compared with case, so rec01 to REC01 counts as a change. It notifies once and
    // turns the overwrite check on again.
    editable.SetFilename(QStringLiteral("/data/REC01.kxf"));
    EXPECT_EQ(log, QStringList({"A:demographic"}));
    EXPECT_TRUE(record.Locked().CheckOverwrite());
    record.Locked().UnregisterClient(a);
}

TEST(SpirometryRecordClients, DeletedCommentLeavesTheCurrentListAndNotifies)
{
    QStringList log;
    TSpirometryRecordContainer record;
    TSpirometryRecord& editable = record.Editable();
    editable.AddComment(At(1, 0), At(2, 0), QStringLiteral("u"), QStringLiteral("first"), false);
    editable.AddComment(At(3, 0), At(4, 0), QStringLiteral("u"), QStringLiteral("second"), true);
    editable.AddOpinion(QStringLiteral("expert"), QStringLiteral("probable"), esProbable, At(5, 12));
    TRecordClientSpy a(QStringLiteral("A"), log);
    record.Locked().RegisterClient(a);
    log.clear();

    // Deleting sets a flag on the item. AllComments keeps both entries, while Comments leaves out
    // the flagged one, so "second" moves from index 1 to 0.
    editable.AllComments().getComment(0)->EditableItem().SetDeleted(true);
    EXPECT_EQ(log, QStringList({"A:comment"}));
    ASSERT_EQ(record.Locked().Comments().Count(), 1);
    EXPECT_EQ(record.Locked().Comments().getCommentReadOnly(0).Comment(), QStringLiteral("second"));
    EXPECT_EQ(record.Locked().AllComments().Count(), 2);

    log.clear();
    editable.AllOpinions().getOpinion(0)->EditableItem().SetDeleted(true);
    // Opinions have no change type of their own in this log: deleting one is reported as a comment
    // change.
    EXPECT_EQ(log, QStringList({"A:comment"}));
    EXPECT_EQ(record.Locked().Opinions().Count(), 0);
    EXPECT_EQ(record.Locked().AllOpinions().Count(), 1);
    record.Locked().UnregisterClient(a);
}

TEST(SpirometryRecordClients, CopyIsOneBatch)
{
    TSpirometryRecordContainer source;
    TSpirometryRecord& from = source.Editable();
    from.Demographic().SetFamilyName(QStringLiteral("Okoro"));
    from.AddEvent(At(2, 7), oeWakeUp);
    from.AddComment(At(1, 0), At(2, 0), QStringLiteral("u"), QStringLiteral("note"), false);
    from.AddOpinion(QStringLiteral("expert"), QStringLiteral("probable"), esProbable, At(5, 12));

    QStringList log;
    TSpirometryRecordContainer record;
    TRecordClientSpy a(QStringLiteral("A"), log);
    record.Locked().RegisterClient(a);
    log.clear();
    // Copying brings demographics, timeline, comments and opinions across, yet clients see one
    // batch, as if it were a single bracketed edit. The false leaves the source's read-only flag
    // in force, which is off here.
    record.Editable().Copy(source.Locked(), false);
    EXPECT_EQ(log, QStringList({"A:batch"}));
    EXPECT_TRUE(record.Locked().EqualTo(source.Locked()));
    EXPECT_EQ(record.Locked().Comments().Count(), 1);
    EXPECT_EQ(record.Locked().Opinions().Count(), 1);
    record.Locked().UnregisterClient(a);
}

// ---------------------------------------------------------------- flags and views

TEST(SpirometryRecordFlags, ModifiedIsFalseWhileSavingIsNotAllowed)
{
    TSpirometryRecordContainer record;
    // This has to go through Saveable while saving is still allowed. Once it is off, the same view
    // raises, as the last check shows.
    record.Saveable().SetAllowSave(false);
    record.Editable().AddEvent(At(2, 7), oeWakeUp);
    // The event was added, but a record that may not be saved does not report itself as modified.
    EXPECT_FALSE(record.Locked().Modified());
    EXPECT_FALSE(record.Locked().AllowSave());
    EXPECT_EQ(ErrorOf([&] { record.Saveable(); }), QStringLiteral("Exception: This record cannot be saved."));
}

TEST(SpirometryRecordFlags, ReadOnlyRecordRefusesTheEditableAndSaveableViews)
{
    TSpirometryRecordContainer record;
    record.Editable().SetIsReadOnly(true);
    EXPECT_EQ(ErrorOf([&] { record.GetEditable(); }), QStringLiteral("Exception: This record is read only."));
    // Read-only also implies that saving is not allowed, although SetAllowSave was never called.
    EXPECT_FALSE(record.Locked().AllowSave());
    EXPECT_EQ(ErrorOf([&] { record.Saveable(); }), QStringLiteral("Exception: This record cannot be saved."));
}

TEST(SpirometryRecordFlags, LoadingOptions)
{
    TSpirometryRecordContainer record;
    record.Editable().ApplyLoadingOptions({loNoAddToMRU});
    EXPECT_FALSE(record.Locked().AddToMRU());
    EXPECT_FALSE(record.Locked().IsReadOnly());
    // Each call replaces the earlier options instead of adding to them: loNoAddToMRU is absent
    // this time, so AddToMRU goes back to true.
    record.Editable().ApplyLoadingOptions({loReadOnly, loAllowInDatabase});
    EXPECT_TRUE(record.Locked().AddToMRU());
    EXPECT_TRUE(record.Locked().IsReadOnly());
}

TEST(SpirometryRecordFlags, CopyKeepsReadOnlyUnlessForcedEditable)
{
    TSpirometryRecordContainer source;
    source.Editable().SetFilename(QStringLiteral("/data/rec01.kxf"));
    source.Editable().AddEvent(At(2, 7), oeWakeUp);
    source.Editable().AddComment(At(1, 0), At(2, 0), QStringLiteral("u"), QStringLiteral("note"), false);
    // Comes last, since the editable view needed by the lines above is refused from here on.
    source.Editable().SetIsReadOnly(true);

    // Copy construction carries the read-only flag over along with the content, and filling the
    // new record is not blocked by it.
    TSpirometryRecordContainer copy(source.Locked());
    EXPECT_TRUE(copy.Locked().IsReadOnly());
    EXPECT_TRUE(copy.Locked().EqualTo(source.Locked()));
    EXPECT_EQ(copy.Locked().Comments().Count(), 1);

    TSpirometryRecordContainer editable;
    // The true forces the copy to be editable: the content arrives but the read-only flag does
    // not.
    editable.Editable().Copy(source.Locked(), true);
    EXPECT_FALSE(editable.Locked().IsReadOnly());
    EXPECT_EQ(editable.Locked().Timeline().Count(), 1);
}

// ---------------------------------------------------------------- descriptions and checks

TEST(SpirometryRecordDescriptions, NameIDAndFileStub)
{
    struct Case
    {
        // The first three fields are inputs and the last two the expected texts. The short text
        // ends in the file stub, the long one in the full path.
        const char* first;
        const char* family;
        const char* id;
        const char* noDates;
        const char* longNoDates;
    };
    const Case cases[] = {
        {"", "", "", "No name or hospital number, rec01", "No name or hospital number, C:\\data\\rec01.kxf"},
        {"Ann", "Smith", "H123", "Ann Smith, H123, rec01", "Ann Smith, H123, C:\\data\\rec01.kxf"},
        {"", "", "H123", "H123, rec01", ", H123, C:\\data\\rec01.kxf"},
        {"Ann", "Smith", "", "Ann Smith, rec01", "Ann Smith, C:\\data\\rec01.kxf"},
    };
    for (const Case& c : cases) {
        TSpirometryRecordContainer record;
        TSpirometryRecord& editable = record.Editable();
        editable.SetFilename(QStringLiteral("C:\\data\\rec01.kxf"));
        editable.Demographic().SetFirstName(QString::fromUtf8(c.first));
        editable.Demographic().SetFamilyName(QString::fromUtf8(c.family));
        editable.Demographic().SetID(QString::fromUtf8(c.id));
        EXPECT_EQ(record.Locked().DescriptionNoDates(), QString::fromUtf8(c.noDates));
        EXPECT_EQ(record.Locked().LongDescriptionNoDates(), QString::fromUtf8(c.longNoDates));
    }
}

TEST(SpirometryRecordDescriptions, DatesInTheUsersShortForm)
{
    // The expected texts use day/month/year, so the locale is pinned for this test instead of
    // taken from the machine.
    const ScopedLocale british(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(QStringLiteral("/data/rec01.kxf"));
    record.Editable().AddEvent(At(2, 7), oeWakeUp);
    record.Editable().AddEvent(At(3, 22), oeGoToBed);
    // The two dates come from the first and last timeline items, here the wake-up on the 2nd and
    // the bedtime on the 3rd.
    EXPECT_EQ(record.Locked().Description(),
        QStringLiteral("No name or hospital number, rec01: 02/03/2020 - 03/03/2020"));
    // The long form shows the full path before the dates and repeats the file stub after them.
    EXPECT_EQ(record.Locked().LongDescription(),
        QStringLiteral("No name or hospital number, /data/rec01.kxf: 02/03/2020 - 03/03/2020, rec01"));
}

TEST(SpirometryRecordDescriptions, PersonalDetailsCheck)
{
    TSpirometryRecordContainer record;
    // A reference to the live record, not a snapshot: the details set below are seen by later
    // checks through it.
    const TSpirometryRecordReadOnly& locked = record.Locked();
    // No details at all: every text passes.
    EXPECT_TRUE(locked.checkForPersonalDetails(QStringLiteral("anything at all, even an empty name")));

    TDemographic& header = record.Editable().Demographic();
    header.SetFirstName(QStringLiteral("Ann"));
    header.SetMiddleNames(QStringLiteral("Marie"));
    header.SetFamilyName(QStringLiteral("Smith"));
    header.SetID(QStringLiteral("H123"));
    // Matching ignores case and looks for the detail anywhere in the text, so "ANNUAL" fails
    // because it contains "Ann". True means that no detail was found.
    const struct
    {
        const char* text;
        bool passes;
    } cases[] = {
        {"Seen by Dr SMITH at the clinic", false},
        {"patient h123 reviewed", false},
        {"ANNUAL review", false}, // a substring counts
        {"marie", false},
        {"Readings look fine", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(locked.checkForPersonalDetails(QString::fromUtf8(c.text)), c.passes) << c.text;

    // Without an argument the check runs over the texts stored in the record itself, and there are
    // none yet.
    EXPECT_TRUE(locked.checkForPersonalDetails());
    record.Editable().AddOpinion(QStringLiteral("expert"), QStringLiteral("fine"), esNo, At(5, 12));
    EXPECT_TRUE(locked.checkForPersonalDetails());
    TSpirometryReadingContainer& reading = record.Editable().AddReading(At(3, 7), {420}, {ortPEF});
    // The family name in a reading's comment is enough to fail the whole record, so these comments
    // are searched too.
    reading.Editable().SetComment(rcsSuspect, QStringLiteral("u"), QStringLiteral("Smith felt unwell"));
    EXPECT_FALSE(locked.checkForPersonalDetails());
}

TEST(SpirometryRecordDescriptions, CommentAndOpinionStrings)
{
    TSpirometryRecordContainer record;
    TSpirometryRecord& editable = record.Editable();
    editable.AddComment(At(1, 0), At(2, 0), QStringLiteral("u"), QStringLiteral("Holiday week"), true);
    TSpirometryReadingContainer& reading = editable.AddReading(At(5, 7, 15), {420}, {ortPEF});
    reading.Editable().SetComment(rcsSuspect, QStringLiteral("u"), QStringLiteral("Coughing"));
    // Has no comment of its own, so it must add no line to the strings below.
    editable.AddReading(At(5, 19), {400}, {ortPEF});

    // The record's own comments come first, then a sentence for the commented reading. The time
    // 7:15 is given to the hour, as "7 am", and every line ends in CRLF, including the last.
    EXPECT_EQ(record.Locked().CommentStrings().Text(),
        QStringLiteral("Holiday week\r\nThe reading of 420 on the 5th March at 7 am has been checked and is "
                       "suspect. Coughing\r\n"));

    editable.AddOpinion(QStringLiteral("Dr Who"), QStringLiteral("Probable"), esProbable, At(6, 9));
    // With no author given, the bracketed name is left out altogether, not printed as empty
    // brackets.
    editable.AddOpinion(QString(), QStringLiteral("Unsure"), esPossible, At(6, 10));
    EXPECT_EQ(record.Locked().OpinionStrings().Text(), QStringLiteral("Probable (Dr Who)\r\nUnsure\r\n"));
}

// ---------------------------------------------------------------- edits

TEST(SpirometryRecordEdits, TidyMarkersCompletesBothEnds)
{
    TSpirometryRecordContainer record;
    TSpirometryRecord& editable = record.Editable();
    // The timeline opens with an end of work that has no start, and below it closes with a reading
    // during work that has no end.
    editable.AddEvent(At(2, 9), oeEndWork);
    editable.AddReading(At(2, 12), {400}, {ortPEF});
    editable.AddEvent(At(3, 17), oeStartWork);
    editable.AddReading(At(3, 18), {410}, {ortPEF});
    editable.TidyMarkersAtStartAndEnd();
    // Missing markers are placed at one-hour steps outwards from the outermost items. Before the
    // end of work at 9 come a start at 8 and a wake-up at 7; after the reading at 18 come an end
    // at 19 and a bedtime at 20. The items between are untouched.
    EXPECT_EQ(Items(record.Locked()),
        QStringList({Ev(oeWakeUp, 2, 7), Ev(oeStartWork, 2, 8), Ev(oeEndWork, 2, 9), Ev(oeReading, 2, 12),
            Ev(oeStartWork, 3, 17), Ev(oeReading, 3, 18), Ev(oeEndWork, 3, 19), Ev(oeGoToBed, 3, 20)}));
}

TEST(SpirometryRecordEdits, TidyMarkersLeavesWakeAndBedAlone)
{
    TSpirometryRecordContainer record;
    TSpirometryRecord& editable = record.Editable();
    editable.AddEvent(At(2, 7), oeWakeUp);
    editable.AddReading(At(2, 12), {400}, {ortPEF});
    editable.AddEvent(At(2, 22), oeGoToBed);
    editable.TidyMarkersAtStartAndEnd();
    // The timeline already starts with a wake-up and ends with a bedtime, so nothing is added,
    // even though there is no work in it.
    EXPECT_EQ(record.Locked().Timeline().Count(), 3);
}

// Sets up work periods that point into the exposure list by index, so deleting an exposure must
// also correct the periods. The message handler stands in for the user's answer and collects the
// prompts shown.
class DeleteWorkExposureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSpirometryRecord& editable = record.Editable();
        for (const char* name : {"Bakery", "Mill", "Office"})
            editable.Demographic().AddWorkExposure(QString::fromUtf8(name), true, 0);
        // Three were added, but a record starts out with "Unknown Exposure" at index 0. Bakery is
        // therefore 1, Mill 2 and Office 3.
        ASSERT_EQ(Exposures().Count(), 4);
        editable.Timeline().AddStartWorkEvent(At(2, 8), 0);
        // Uses Mill, the entry deleted below, while the period on the 4th uses Office behind it.
        // One index must be reset and the other shifted.
        editable.Timeline().AddStartWorkEvent(At(3, 8), 2);
        editable.Timeline().AddStartWorkEvent(At(4, 8), 3);
    }

    const TWorkExposureListReadOnly& Exposures() const
    {
        return record.Locked().Demographic().Interpretation().WorkExposures();
    }
    // Reads every timeline item as a start of work, so it suits just those tests that add no other
    // kind of item.
    std::vector<int> UsedIndexes() const
    {
        std::vector<int> used;
        const TSpirometryListReadOnly& timeline = record.Locked().Timeline();
        for (int i = 0; i < timeline.Count(); ++i)
            used.push_back(timeline.getStartWorkReadOnly(i).ExposureIndex());
        return used;
    }
    // The returned handler captures this, so it must not outlive the fixture. The tests hold it in
    // a scoped object local to the test body.
    TModelMessageHandler Answer(TModelMessageAnswer answer)
    {
        return [this, answer](const QString& text, TModelMessageButtons buttons) {
            EXPECT_EQ(buttons, TModelMessageButtons::OKCancel);
            prompts.append(text);
            return answer;
        };
    }

    TSpirometryRecordContainer record;
    QStringList prompts;
};

TEST_F(DeleteWorkExposureTest, OKDeletesAndRenumbers)
{
    TScopedModelMessageHandler handler(Answer(TModelMessageAnswer::OK));
    record.Editable().DeleteWorkExposure(2);
    EXPECT_EQ(prompts,
        QStringList(
            {"If you delete \"Mill\" then any work periods using it will be reset to \"Unknown Exposure\""}));
    ASSERT_EQ(Exposures().Count(), 3);
    EXPECT_EQ(Exposures().getWorkExposureReadOnly(2).Description(), QStringLiteral("Office"));
    // The period that used 2 falls back to 0, and the one that used 3 becomes 2 because Office
    // moved down by one. Index 0 lies below the deleted entry and stays.
    EXPECT_EQ(UsedIndexes(), std::vector<int>({0, 0, 2}));
}

TEST_F(DeleteWorkExposureTest, CancelChangesNothing)
{
    TScopedModelMessageHandler handler(Answer(TModelMessageAnswer::Cancel));
    record.Editable().DeleteWorkExposure(0);
    // When entry 0 itself is to go, the prompt names the entry that would take its place, which is
    // Bakery.
    EXPECT_EQ(prompts,
        QStringList({"If you delete \"Unknown Exposure\" then any work periods using it will be reset to "
                     "\"Bakery\""}));
    EXPECT_EQ(Exposures().Count(), 4);
    EXPECT_EQ(UsedIndexes(), std::vector<int>({0, 2, 3}));
}

TEST_F(DeleteWorkExposureTest, BadIndexRaisesBeforeAsking)
{
    TScopedModelMessageHandler handler(Answer(TModelMessageAnswer::OK));
    // Index 4 equals the count and is thus the first invalid one. The bounds check comes before
    // the prompt, so the user is never asked about an entry that does not exist.
    EXPECT_EQ(ErrorOf([&] { record.Editable().DeleteWorkExposure(4); }),
        QStringLiteral("EVaskListException: Index 4 out of bounds"));
    EXPECT_EQ(ErrorOf([&] { record.Editable().DeleteWorkExposure(-1); }),
        QStringLiteral("EVaskListException: Index -1 out of bounds"));
    EXPECT_TRUE(prompts.isEmpty());
    EXPECT_EQ(Exposures().Count(), 4);
    EXPECT_EQ(UsedIndexes(), std::vector<int>({0, 2, 3}));
}

TEST_F(DeleteWorkExposureTest, ValidateResetsIndexesOutsideTheList)
{
    // The timeline accepts an index beyond the four exposures. It is ValidateWorkExposures that
    // finds it and resets it.
    record.Editable().Timeline().AddStartWorkEvent(At(5, 8), 7);
    auto messages = std::make_shared<TRecordingUserMessages>();
    record.Editable().ValidateWorkExposures(messages.get());
    // Just the period with index 7 is reported, identified by its start date. The three valid ones
    // yield no message.
    EXPECT_EQ(messages->Messages(),
        std::vector<RecordedUserMessage>({{QString(),
            "Invalid work exposure found in file for work period starting at 05/03/2020. Work Exposure reset "
            "to "
            "Unknown Exposure.",
            QString()}}));
    EXPECT_EQ(UsedIndexes(), std::vector<int>({0, 2, 3, 0}));
}

TEST(SpirometryRecordEdits, AgeFromDateOfBirth)
{
    TSpirometryRecordContainer record;
    TSpirometryRecord& editable = record.Editable();
    editable.Demographic().SetDOB(EncodeDate(1970, 1, 1));
    editable.Demographic().SetAge(33);
    // An empty timeline would measure from day 0: the age stays.
    editable.setAgeFromDOBAndStartDate();
    // Both ways of setting the age need a start date, so neither may touch the 33 set by hand.
    editable.SetAgeAfterReading();
    EXPECT_EQ(record.Locked().Demographic().Age(), 33);

    // 1 Jan 1970 to 1 Mar 2020 is 18322 days, 50.16 years.
    editable.AddEvent(EncodeDateTime(2020, 3, 1, 7, 0, 0, 0), oeWakeUp);
    editable.setAgeFromDOBAndStartDate();
    EXPECT_EQ(record.Locked().Demographic().Age(), 50);
    editable.Demographic().SetAge(33);
    // Once the timeline has a start, a known date of birth wins over an age set by hand: 33
    // becomes 50 again.
    editable.SetAgeAfterReading();
    EXPECT_EQ(record.Locked().Demographic().Age(), 50);
}

TEST(SpirometryRecordEdits, AddedItemsBefore1900AreRefused)
{
    TSpirometryRecordContainer record;
    // This is the last day before the limit.
    EXPECT_EQ(ErrorOf([&] { record.Editable().AddEvent(EncodeDate(1899, 12, 31), oeWakeUp); }),
        QStringLiteral("Exception: Dates before 1900 are not allowed"));
    EXPECT_EQ(record.Locked().Timeline().Count(), 0);
    // The date is checked before anything changes, so a refused item leaves neither an entry nor a
    // modified mark behind.
    EXPECT_FALSE(record.Locked().Modified());
}
