/*
 * Runs the PID check for a table of PID and name pairs against the tests' database cluster,
 * comparing the returned known flag and the feedback it leaves. OpenBoth connects the module
 * before the first check. A fresh record and feedback list are made per case, so a message left by
 * one case can't be counted in the next.
 */
#include "epr/DatabaseFeedback.h"
#include "epr/EprRecordPreparation.h"
#include "record/SpirometryRecord.h"
#include "tests/epr/EprModuleFixture.h"

#include <gtest/gtest.h>

TEST_F(EprModuleTest, APidIsCheckedWithTheHospitalIndexAndItsNames)
{
    struct TCase
    {
        const char* Pid;
        const char* First;
        const char* Family;
        bool Known;
        const char* Message; // empty: none
        bool DeleteOnSave;
        bool Showstopper;
    };
    // The first row matches the index name Ann Baker although the letter case differs. The second
    // shows that a wrong name still returns true, with a showstopper message. The third returns
    // false, and its message is marked for deletion on the next save without being a showstopper.
    const TCase cases[] = {
        {"AB123", "aNN", "BAKER", true, "", false, false},
        {"AB123", "Anne", "Baker", true,
            "Patient name (Anne Baker) for this PID does not match HISS (Ann Baker).", false, true},
        {"ZZ999", "Ann", "Baker", false,
            "ZZ999: This is not a valid Patient ID and will be saved as a research record. These cannot be "
            "seen via "
            "the epr but can still be opened by Tarvo.",
            true, false},
    };
    OpenBoth();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Pid) + " " + c.First);
        TSpirometryRecordContainer container;
        TSpirometryRecord& record = container.Editable();
        record.Demographic().SetFirstName(QString::fromUtf8(c.First));
        record.Demographic().SetFamilyName(QString::fromUtf8(c.Family));
        TDatabaseErrorList feedback;
        EXPECT_EQ(CheckPidWithHospital(*Module, QString::fromUtf8(c.Pid), record, feedback), c.Known);
        // An empty feedback list has no entry 0, so the case ends here before the entry's fields
        // are read.
        if (*c.Message == 0) {
            EXPECT_EQ(feedback.Count(), 0);
            continue;
        }
        ASSERT_EQ(feedback.Count(), 1);
        EXPECT_EQ(feedback.getByIndex(0)->error, QString::fromUtf8(c.Message));
        EXPECT_EQ(feedback.getByIndex(0)->deleteonsave, c.DeleteOnSave);
        EXPECT_FALSE(feedback.getByIndex(0)->combined);
        EXPECT_EQ(feedback.getByIndex(0)->showstopper, c.Showstopper);
    }
}
