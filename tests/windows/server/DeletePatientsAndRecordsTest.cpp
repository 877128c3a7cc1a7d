// Removing patients and records from the personal-details file: the tick
// cascade, the confirmation and the removal.

#include "foundation/ui/FadingHint.h"
#include "foundation/ui/ShowModal.h"
#include "tests/windows/server/ServerListsFixture.h"
#include "windows/server/DeleteInternetPatientsAndRecords.h"
#include "windows/server/InternetPatientList.h"
#include "windows/server/InternetRecordList.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

// Patient 1 has records 101, 105 and 106; patient 2 record 102; patient 3 record 103.
class DeletePatientsAndRecords : public ::testing::Test, public ServerListsFixture
{
protected:
    // Dialog is a member and so already constructed when this body runs. The file is written
    // before the dialog is shown, so that its lists find the five records.
    DeletePatientsAndRecords()
    {
        TInternetPersonalDetailsList list;
        Add(list, 101, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 1));
        Add(list, 102, 2, "x12", "Ann", "Brown", "Mill", EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 1));
        Add(list, 103, 3, "A1234", "Tom", "Adams", "Bakery", EncodeDate(2022, 1, 1), EncodeDate(2022, 3, 1));
        Add(list, 105, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 1));
        Add(list, 106, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 5, 1), EncodeDate(2024, 6, 1));
        SavePersonalDetailsListToFile(
            list, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());
        Dialog.show();
    }

    // Looks the row up by id, so tests don't depend on the sort order. Changing the item's check
    // state sends the tree's itemChanged signal, as a click would, and that can start the cascade.
    // A failed ASSERT leaves only this helper, not the test.
    void TickPatient(int32_t id, bool tick = true)
    {
        const int row = Dialog.frPatients->findPatientInList(id);
        ASSERT_GE(row, 0);
        Dialog.frPatients->lvpatients()->topLevelItem(row)->setCheckState(
            0, tick ? Qt::Checked : Qt::Unchecked);
    }
    void TickRecord(int32_t id)
    {
        const int row = Dialog.frRecords->indexofRecordId(id);
        ASSERT_GE(row, 0);
        Dialog.frRecords->lvRecords()->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
    // Relies on row i of the tree and entry i of the frame being the same patient. A set is
    // returned so that the order of the rows doesn't matter.
    std::set<int32_t> TickedPatients() const
    {
        std::set<int32_t> ids;
        for (int i = 0; i < Dialog.frPatients->Count(); ++i)
            if (Dialog.frPatients->lvpatients()->topLevelItem(i)->checkState(0) == Qt::Checked)
                ids.insert(Dialog.frPatients->getPersonalDetails(i)->InternetPatientId);
        return ids;
    }
    std::set<int32_t> TickedRecords() const
    {
        std::set<int32_t> ids;
        for (int i = 0; i < Dialog.frRecords->Count(); ++i)
            if (Dialog.frRecords->lvRecords()->topLevelItem(i)->checkState(0) == Qt::Checked)
                ids.insert(Dialog.frRecords->getPersonalDetails(i)->InternetRecordId);
        return ids;
    }
    // Gives an empty string when no hint has been shown, which a test can use to check that
    // nothing cascaded.
    QString LastHint()
    {
        const QStringList& hints = Hints.GetFadingHint().Messages();
        return hints.isEmpty() ? QString() : hints.last();
    }

    // Declared before Dialog, so it exists before the dialog does and outlives it.
    TFadingHintController Hints;
    Tfdeleteinternetpatientsandrecords Dialog;
};

} // namespace

TEST_F(DeletePatientsAndRecords, TickingCascadesOnceAndUntickingNever)
{
    // Five records but three patients: the three records of patient 1 share one row in the patient
    // list.
    EXPECT_EQ(Dialog.frPatients->Count(), 3);
    EXPECT_EQ(Dialog.frRecords->Count(), 5);
    EXPECT_FALSE(Dialog.bdelete->isEnabled());

    TickPatient(1);
    EXPECT_EQ(TickedRecords(), (std::set<int32_t>{101, 105, 106}));
    EXPECT_EQ(LastHint(), QStringLiteral("3 records for this patient have also been ticked."));
    EXPECT_TRUE(Dialog.bdelete->isEnabled());

    // Unticking the patient leaves its three records ticked; the cascade works only when a tick is
    // set.
    TickPatient(1, false);
    EXPECT_EQ(TickedPatients(), std::set<int32_t>{});
    EXPECT_EQ(TickedRecords(), (std::set<int32_t>{101, 105, 106}));

    // Patient 2's only record: the patient follows.
    TickRecord(102);
    // The last hint is the one about the patient, so ticking the patient in turn did not announce
    // its record, which was ticked already.
    EXPECT_EQ(TickedPatients(), std::set<int32_t>{2});
    EXPECT_EQ(LastHint(), QStringLiteral("Patient also ticked"));
}

TEST_F(DeletePatientsAndRecords, APatientIsTickedOnlyWithItsLastRecord)
{
    // Two of patient 1's three records are not enough: the patient stays unticked and no hint
    // appears until 106 completes the set.
    TickRecord(101);
    TickRecord(105);
    EXPECT_EQ(TickedPatients(), std::set<int32_t>{});
    EXPECT_TRUE(LastHint().isEmpty());
    TickRecord(106);
    EXPECT_EQ(TickedPatients(), std::set<int32_t>{1});
    EXPECT_EQ(LastHint(), QStringLiteral("Patient also ticked"));
}

TEST_F(DeletePatientsAndRecords, ConfirmedRemovalTakesTheTickedEntriesOutOfTheFile)
{
    TickPatient(2); // ticks record 102 with it
    TickRecord(103); // patient 3's only record: ticks patient 3
    // Patient 1 keeps 101 and 106, so it is not ticked. That makes two patients (2 and 3) and
    // three records (102, 103 and 105), the numbers expected in the captions below.
    TickRecord(105);
    ASSERT_EQ(TickedPatients(), (std::set<int32_t>{2, 3}));

    // Cancels first and confirms second on the same dialog. The second pass expects the same
    // captions, so cancelling must keep the ticks.
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        const QByteArray before = PersonalDetailsFixture::Bytes(F.Kpd.KpdFile);
        QStringList captions;
        // Stands in for the modal loop: the handler shows the confirmation, reads its captions,
        // clicks one button and hands back the result that the click left.
        const TScopedShowModalHandler answer([&](TVaskForm& form) {
            auto& confirm = dynamic_cast<Tfdeleteinternetpatientsandrecordsconfirm&>(form);
            confirm.show();
            captions = {confirm.lpatientcaption->text(), confirm.lrecordcaption->text()};
            (confirmed ? confirm.bok : confirm.bcancel)->click();
            return confirm.result();
        });
        Dialog.bdelete->click();
        EXPECT_EQ(captions,
            (QStringList{"You have marked the following 2 patients for removal.",
                "You have marked the following 3 records for removal."}));
        // After cancelling, the file must be the same byte for byte and no message may have been
        // shown.
        if (!confirmed) {
            EXPECT_EQ(PersonalDetailsFixture::Bytes(F.Kpd.KpdFile), before);
            EXPECT_TRUE(Popups->Messages().empty());
        }
    }
    ASSERT_EQ(Popups->Texts(),
        QStringList{"2 patients and 3 records successfully removed from your patient details file."});
    EXPECT_EQ(Dialog.result(), int(QDialog::Accepted));

    // New lists read the file again, so the check covers what was saved and not what the dialog
    // still holds.
    TfrInternetPatientList patients;
    TfrInternetRecordList records;
    ASSERT_TRUE(patients.listPatients(nullptr));
    ASSERT_TRUE(records.listRecords(nullptr));
    std::set<int32_t> left;
    for (int i = 0; i < patients.Count(); ++i)
        left.insert(patients.getPersonalDetails(i)->InternetPatientId);
    EXPECT_EQ(left, std::set<int32_t>{1});
    left.clear();
    for (int i = 0; i < records.Count(); ++i)
        left.insert(records.getPersonalDetails(i)->InternetRecordId);
    // Patient 1 stays in the file with 101 and 106; only its ticked record 105 is gone.
    EXPECT_EQ(left, (std::set<int32_t>{101, 106}));
    EXPECT_EQ(Popups->Messages().size(), 1U); // read back without a complaint
}
