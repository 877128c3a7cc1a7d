/*
 * Tests the steps that tidy a record before it goes into the database, with no database needed.
 * The steps change the record in place and add a message to a feedback list when they alter
 * something, so the tests compare both the record and the messages. Two helpers turn the project's
 * lists into string lists, which makes the order part of what is compared.
 */
#include "epr/EprRecordPreparation.h"

#include "epr/DatabaseFeedback.h"
#include "foundation/core/DateTime.h"
#include "record/SpirometryRecord.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Besides collecting the texts, it checks that no entry carries any of the three flags, since
// these repairs give plain notices. EXPECT_FALSE can be used in a function that returns a value,
// where an ASSERT macro would not compile.
QStringList Messages(const TDatabaseErrorList& feedback)
{
    QStringList texts;
    for (int i = 0; i < feedback.Count(); ++i) {
        texts << feedback.getByIndex(i)->error;
        EXPECT_FALSE(feedback.getByIndex(i)->deleteonsave || feedback.getByIndex(i)->combined
            || feedback.getByIndex(i)->showstopper);
    }
    return texts;
}

QStringList Lines(const TVaskStringListReadOnly& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.getByIndex(i);
    return lines;
}

const QString LockNotice = QStringLiteral(
    "This file is currently stored in the Tarvo database and should not be viewed or modified elsewhere. If "
    "you wish to view this file please Extract it from the Tarvo Database.");

} // namespace

TEST(EprRecordPreparation, TheFileStubsDigitsOrZero)
{
    // Digits are joined across the letters between them, so a1b2c3 gives 123, and a stub without
    // digits such as Rx gives 0, which still works as a number.
    const std::pair<const char*, const char*> cases[] = {
        {"R12345", "12345"}, {"Rx", "0"}, {"a1b2c3", "123"}, {"", "0"}};
    for (const auto& [stub, digits] : cases)
        EXPECT_EQ(FileStubDigits(stub), digits) << stub;
}

TEST(EprRecordPreparation, RepairsThePatientIdAndSaysSoOnlyWhenItChanged)
{
    const struct
    {
        const char* id;
        const char* repaired;
        // Tells whether a message is due and also which ID the record must end with. For example,
        // BcC 12\34 loses the letters bcc in any case, the blank and the backslash, and becomes
        // 1234.
        bool told;
    } cases[] = {
        {" AB/123 ", "AB123", true},
        {"AB123", "AB123", false},
        // Letter case alone is no repair.
        {"ab123", "ab123", false},
        {"BcC 12\\34", "1234", true},
        {"x:*?\"<>|9", "x9", true},
        {"  bcc  ", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TSpirometryRecordContainer record;
        record.Editable().Demographic().SetID(c.id);
        TDatabaseErrorList feedback;
        EXPECT_EQ(RepairPatientID(record.Editable(), feedback), c.repaired);
        EXPECT_EQ(record.Locked().Demographic().ID(), c.told ? QString(c.repaired) : QString(c.id));
        EXPECT_EQ(Messages(feedback),
            c.told ? QStringList{QStringLiteral("Patient ID repaired from \"%1\" to \"%2\"")
                                     .arg(c.id, c.repaired)}
                   : QStringList());
    }
}

TEST(EprRecordPreparation, CleansUpWhatTheOldDatabaseLeftInARecord)
{
    TSpirometryRecordContainer container;
    TSpirometryRecord& record = container.Editable();
    const TDateTime at = EncodeDate(2004, 9, 1);
    record.AddOpinion("old", LockNotice, esNone, at);
    record.AddOpinion("dr a", LockNotice, esProbable, at + 1);
    record.AddOpinion("dr b", "Drops at work", esNone, at + 2);
    record.AddOpinion("old", LockNotice, esNone, at + 3);
    // A deleted opinion is still in AllOpinions, so the removal has to reach it too.
    record.AllOpinions().getOpinion(3)->EditableItem().SetDeleted(true);
    TDemographic& header = record.Demographic();
    for (const char* set : {"Unknown - Unknown", "Set A", "unknown - unknown", "Unknown - Unknown"})
        header.DevSets().Add(set);
    for (const char* treatment :
        {"Inhaled Salbutamol", "Unknown", "Steroid", "unknown", "inhaled salbutamol"})
        header.Treatments().Add(treatment);

    TDatabaseErrorList feedback;
    // All three steps share one list, so their messages come out in the order of these calls.
    RemoveFalseOpinions(record, feedback);
    RemoveUnknownSets(record, feedback);
    FixHistoricalTreatments(record, feedback);

    // The notice text alone doesn't condemn an opinion: the one by dr a has it too but stays
    // because it carries esProbable. The assertion also guards the two index reads that follow.
    ASSERT_EQ(record.AllOpinions().Count(), 2);
    EXPECT_EQ(record.AllOpinions().getOpinion(0)->ReadOnlyItem().UserName(), "dr a");
    EXPECT_EQ(record.AllOpinions().getOpinion(1)->ReadOnlyItem().UserName(), "dr b");
    EXPECT_EQ(record.Opinions().Count(), 2);
    EXPECT_EQ(Lines(header.DevSets()), (QStringList{"Set A", "unknown - unknown"}));
    // Unknown is dropped only in this exact spelling, while the salbutamol entry is replaced in
    // either letter case, leaving four of the five entries.
    EXPECT_EQ(Lines(header.Treatments()),
        (QStringList{
            "Inhaled short acting b-agonist", "Steroid", "unknown", "Inhaled short acting b-agonist"}));
    const QString salbutamol =
        "Inhaled Salbutamol treatment in historical record changed to inhaled short acting b-agonist";
    // Each list is walked from its last item to its first.
    EXPECT_EQ(Messages(feedback),
        (QStringList{"False Opinion from old database removed: " + LockNotice,
            "False Opinion from old database removed: " + LockNotice,
            "Unknown set in historical record removed: Unknown - Unknown",
            "Unknown set in historical record removed: Unknown - Unknown", salbutamol,
            "Unknown treatment in historical record removed: Unknown", salbutamol}));
}
