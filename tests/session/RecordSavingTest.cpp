/*
 * Checks where a save is sent and what is left behind when it does not happen.
 * SaveSpirometryRecord passes a modified record of no store to the local save, refuses server and
 * EPR records with a message, and turns an exception into a message. A registered road replaces
 * all of that. The tests tell the cases apart by the return value, the modified flag, the messages
 * and the count of local saves.
 */
#include "session/RecordSaving.h"
#include "foundation/core/Exceptions.h"
#include "record/SpirometryRecord.h"

#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingUserMessages.h"

#include <gtest/gtest.h>

namespace {

class RecordSavingTest : public ::testing::Test
{
protected:
    // Starts out modified, because an unmodified record is not saved at all.
    RecordSavingTest() { record.Editable().SetModified(true); }

    TSpirometryRecordContainer record;
    TRecordingUserMessages messages;
    int localSaves = 0;
    // The local save stands in for the file dialogs: it "writes" the record.
    TScopedLocalRecordSave localSave{[this](TSpirometryRecordContainer& r) {
        ++localSaves;
        r.Editable().SetModified(false);
        return true;
    }};
};

} // namespace

TEST_F(RecordSavingTest, ARecordOfNoStoreGoesToALocalFile)
{
    EXPECT_TRUE(SaveSpirometryRecord(record, &messages, false));
    EXPECT_EQ(localSaves, 1);
    EXPECT_FALSE(record.Locked().Modified());
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(RecordSavingTest, ServerAndEprRecordsAreRefusedAndStayModified)
{
    for (const bool server : {true, false}) {
        // A fresh record and sink for each pass, so the single message belongs to this store
        // alone.
        TSpirometryRecordContainer held;
        if (server)
            held.Editable().Demographic().SetInInternetDatabase(true);
        else
            held.Editable().Demographic().SetInEPRDatabase(true);
        held.Editable().SetModified(true);
        TRecordingUserMessages told;
        EXPECT_FALSE(SaveSpirometryRecord(held, &told, false));
        EXPECT_TRUE(held.Locked().Modified());
        ASSERT_EQ(told.Messages().size(), 1u);
        EXPECT_EQ(told.Messages()[0],
            (RecordedUserMessage{"Cannot Save Record", "The record server is not available.", ""}));
    }
    EXPECT_EQ(localSaves, 0);
}

TEST_F(RecordSavingTest, NothingIsAskedForAnUnmodifiedOrANewRecord)
{
    // A false result does not imply a message: a new record is turned down silently and stays
    // modified, and so is an unmodified one below.
    EXPECT_FALSE(SaveSpirometryRecord(record, &messages, true));
    EXPECT_TRUE(record.Locked().Modified());
    record.Editable().SetModified(false);
    EXPECT_FALSE(SaveSpirometryRecord(record, &messages, false));
    EXPECT_FALSE(record.Locked().Modified());
    EXPECT_EQ(localSaves, 0);
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(RecordSavingTest, AnErrorIsReportedAndTheRecordStaysModified)
{
    const TScopedLocalRecordSave failing(
        [](TSpirometryRecordContainer&) -> bool { throw EInOutError("Disk full"); });
    EXPECT_FALSE(SaveSpirometryRecord(record, &messages, false));
    EXPECT_TRUE(record.Locked().Modified());
    EXPECT_EQ(messages.Texts(), QStringList({"Unexpected Error: Disk full"}));
    EXPECT_EQ(messages.Messages()[0].caption, "Cannot Save Record");
}

TEST_F(RecordSavingTest, ARegisteredRoadTakesOver)
{
    bool askedNew = false;
    const TScopedRecordSaveRoad road(
        [&askedNew](TSpirometryRecordContainer&, IProcessUserMessage*, bool isNew) {
            askedNew = isNew;
            return true;
        });
    // Without a road, a new record gives false; here the road is asked first, receives the flag
    // unchanged, and its result is returned.
    EXPECT_TRUE(SaveSpirometryRecord(record, &messages, true));
    EXPECT_TRUE(askedNew);
    EXPECT_EQ(localSaves, 0);
}
