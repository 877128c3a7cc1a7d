/*
 * Exercises the searching, sorting, copying and ownership of a list of recordings. The fixture
 * adds four records whose file stubs, IDs, patient numbers and start days partly collide, so that
 * a search or sort has ties to resolve. StartDays reduces a list to the days of May on which its
 * records start, which lets an expected order be written as a short vector; as added, the records
 * read 3, 1, 0, 2. Changes go through the container's Editable view and checks mostly through
 * Locked.
 */
#include "record/SpirometryRecordList.h"

#include "foundation/core/DateTime.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A mayDay of 0 or less adds no event, which leaves the timeline empty and so gives a record
// without a start.
std::unique_ptr<TSpirometryRecordContainer> Record(
    const QString& fileName, const QString& id, int internetPatientID, int mayDay)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& editable = record->Editable();
    editable.SetFilename(fileName);
    editable.Demographic().SetID(id);
    editable.Demographic().SetInternetPatientID(internetPatientID);
    if (mayDay > 0)
        editable.AddEvent(EncodeDateTime(2021, 5, mayDay, 7, 0, 0, 0), oeWakeUp);
    return record;
}

// The days of May on which the listed records start, 0 for an empty record.
std::vector<int> StartDays(const TSpirometryRecordListReadOnly& list)
{
    std::vector<int> days;
    for (int i = 0; i < list.Count(); ++i) {
        const TDateTime start = list.getSpirometryRecordReadOnly(i).Timeline().StartDateTime();
        int y = 0, m = 0, d = 0;
        // An empty timeline reports a start of 0. It is mapped to 0 here instead of being decoded
        // as if it were a calendar date.
        if (start == 0)
            days.push_back(0);
        else {
            DecodeDate(start, y, m, d);
            days.push_back(d);
        }
    }
    return days;
}

class SpirometryRecordListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TSpirometryRecordList& list = records.Editable();
        // Indexes 0 and 1 share the stub rec01, 1 and 2 have IDs differing only in case, 1 and 3
        // share the number -1, and 2 has no events. The expected indexes in the tests depend on
        // this order.
        list.Add(Record(QStringLiteral("C:\\data\\rec01.kxf"), QStringLiteral("H1"), 17, 3));
        list.Add(Record(QStringLiteral("D:\\old\\rec01.kdf"), QStringLiteral("H2"), -1, 1));
        list.Add(Record(QStringLiteral("/home/x/rec02.kxf"), QStringLiteral("h2"), 18, 0));
        list.Add(Record(QStringLiteral("/home/x/rec03.kxf"), QStringLiteral("H3"), -1, 2));
    }

    TSpirometryRecordListContainer records;
};

} // namespace

TEST_F(SpirometryRecordListTest, Searches)
{
    const TSpirometryRecordListReadOnly& list = records.Locked();
    EXPECT_EQ(list.IndexOfFilename(QStringLiteral("rec01")), 0);
    // The second argument is the index at which the search starts: from 1 it passes over the .kxf
    // file at 0 and finds the .kdf one.
    EXPECT_EQ(list.IndexOfFilename(QStringLiteral("rec01"), 1), 1);
    // The match is on the stub alone, without folder or extension, and is case sensitive.
    EXPECT_EQ(list.IndexOfFilename(QStringLiteral("REC01")), -1);
    EXPECT_EQ(list.IndexOfFilename(QStringLiteral("rec01.kxf")), -1);
    // The ID search respects case, so "h2" passes over "H2" at index 1. The sort by ID below
    // ignores case.
    EXPECT_EQ(list.IndexOfID(QStringLiteral("h2")), 2);
    EXPECT_EQ(list.IndexOfID(QStringLiteral("H4")), -1);
    EXPECT_EQ(list.IndexOfInternetPatientID(-1), 1);
    EXPECT_EQ(list.IndexOfInternetPatientID(-1, 2), 3);
    EXPECT_EQ(list.IndexOfInternetPatientID(18), 2);
    EXPECT_EQ(list.IndexOf(list.getSpirometryRecordReadOnly(3)), 3);
}

TEST_F(SpirometryRecordListTest, SortByDateDescendingPutsAnEmptyRecordLast)
{
    records.Editable().Sort(rsmDateDesc);
    // The empty record's start of 0 is smaller than a real date, so it comes last here and first
    // in the ascending sort.
    EXPECT_EQ(StartDays(records.Locked()), std::vector<int>({3, 2, 1, 0}));
    records.Editable().Sort(rsmDateAsc);
    EXPECT_EQ(StartDays(records.Locked()), std::vector<int>({0, 1, 2, 3}));
}

TEST_F(SpirometryRecordListTest, SortByNameThenIDThenDate)
{
    // Equal (empty) names: the patient ID decides, ignoring case, then the start.
    records.Editable().Sort(rsmNamePidDateAsc);
    // H1 (day 3) comes first and H3 (day 2) last. H2 and h2 tie when case is ignored, so their
    // starts decide: 0 before 1.
    EXPECT_EQ(StartDays(records.Locked()), std::vector<int>({3, 0, 1, 2}));
    records.Editable().Sort(rsmNamePidDateDesc);
    // Descending applies to the date alone. The IDs still run from H1 to H3, and just the tied
    // pair swaps to 1, 0.
    EXPECT_EQ(StartDays(records.Locked()), std::vector<int>({3, 1, 0, 2}));
}

TEST_F(SpirometryRecordListTest, CopyingKeepsReadOnlyRecordsReadOnly)
{
    records.Editable().getSpirometryRecord(1).SetIsReadOnly(true);
    TSpirometryRecordListContainer copy;
    copy.Editable().Copy(records.Locked());
    ASSERT_EQ(copy.Count(), 4);
    EXPECT_TRUE(copy.Locked().Equal(records.Locked()));
    EXPECT_TRUE(copy.Locked().getSpirometryRecordReadOnly(1).IsReadOnly());
    // Different container pointers show that Copy made new records instead of sharing the
    // source's.
    EXPECT_NE(
        copy.Editable().getSpirometryRecordContainer(1), records.Editable().getSpirometryRecordContainer(1));
    // getSpirometryRecord hands out the editable view, so the copied read-only flag makes it
    // raise.
    EXPECT_EQ(ErrorOf([&] { copy.Editable().getSpirometryRecord(1); }),
        QStringLiteral("Exception: This record is read only."));
}

TEST_F(SpirometryRecordListTest, ReferenceListSortsAndLeavesTheRecordsAlive)
{
    TSpirometryRecordContainer* first = records.Editable().getSpirometryRecordContainer(0);
    {
        // The inner block destroys the reference list before the final checks, which then show
        // that the records outlived it.
        TSpirometryRecordReadOnlyObjectListContainer references;
        references.Editable().Copy(records.Locked());
        references.Editable().Sort(rsmDateAsc);
        EXPECT_EQ(StartDays(references.Locked()), std::vector<int>({0, 1, 2, 3}));
        EXPECT_EQ(references.Locked().IndexOfFilename(QStringLiteral("rec03")), 2);
        // The record of day 3 sorts to the end, and it is the very same container, not a copy.
        EXPECT_EQ(references.getByIndex(3), first);
        // The owning list keeps its own order.
        EXPECT_EQ(StartDays(records.Locked()), std::vector<int>({3, 1, 0, 2}));
    }
    ASSERT_EQ(records.Count(), 4);
    EXPECT_EQ(
        records.Locked().getSpirometryRecordReadOnly(0).Filename(), QStringLiteral("C:\\data\\rec01.kxf"));
}

TEST(SpirometryRecordListSharing, ANonOwningListFreesNothing)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    {
        // Passing false makes the list non-owning. The unique_ptr keeps ownership, so a list that
        // freed its items would cause a double delete.
        TSpirometryRecordListContainer shared(false);
        shared.Editable().Add(record.get());
        EXPECT_FALSE(shared.FreeObjects());
    }
    EXPECT_EQ(record->Locked().Timeline().Count(), 0); // still alive: ASan would object otherwise
}
