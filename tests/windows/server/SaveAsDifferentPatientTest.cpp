// Moving a server record to another patient of the personal-details file.

#include "foundation/ui/ShowModal.h"
#include "record/SpirometryRecord.h"
#include "tests/windows/server/ServerListsFixture.h"
#include "windows/server/InternetPatientList.h"
#include "windows/server/SaveAsDifferentInternetPatient.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Takes SaveToDifferentPatient through its dialog, with handlers from TScopedShowModalHandler
// acting as the user. The base fixture writes a personal-details file first; the constructor then
// replaces it with one of its own and fills Record as patient 1 of that file. A handler has to be
// installed before the call, since the dialog opens and closes inside it. Afterwards the tests
// compare the returned bool and the header of Record with what the handler did.
class SaveAsDifferentPatient : public ::testing::Test, public ServerListsFixture
{
protected:
    SaveAsDifferentPatient()
    {
        // The fixture's patients, plus patient 6, read-only.
        TInternetPersonalDetailsList list;
        // Replaces the list the base constructor saved. Records 104 and 105 are left out, so
        // patient 4 does not exist here and each patient has a single record.
        Add(list, 101, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 1));
        Add(list, 102, 2, "x12", "Ann", "Brown", "Mill", EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 1));
        Add(list, 103, 3, "A1234", "Tom", "Adams", "Bakery", EncodeDate(2022, 1, 1), EncodeDate(2022, 3, 1));
        Add(list, 106, 6, "RO1", "Rita", "Locked", "Dairy", EncodeDate(2021, 1, 1), EncodeDate(2021, 2, 1));
        // Indices follow the order of the Add calls: 3 is Rita's record 106, and 2 below is Tom's
        // record 103.
        list.getByIndex(3)->ReadOnlyPatient = true;
        list.getByIndex(3)->ReadOnlyPatientNodePresent = true;
        // Tom Adams is a man of 1.60 m.
        list.getByIndex(2)->Sex = QStringLiteral("Male");
        list.getByIndex(2)->PatientHeight = 1.60f;
        SavePersonalDetailsListToFile(
            list, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());

        TDemographic& header = Record.Editable().Demographic();
        // These ids must match the first entry above, for the dialog knows the record's own
        // patient by them.
        header.SetInternetPatientID(1);
        header.SetInternetRecordID(101);
        header.SetInInternetDatabase(true);
        header.SetID(QStringLiteral("A123"));
        header.SetFirstName(QStringLiteral("Sam"));
        header.SetFamilyName(QStringLiteral("Smith"));
        header.SetSex(tsMale);
        header.SetAge(45);
        header.SetHeight(1.82f);
        // Comes last because it works from the sex, age and height set above. At 1.82 m it gives
        // 9.3898 l/s, about 563.39 l/min, the value that has to be gone once another patient is
        // chosen.
        header.CalculatePredicteds();
    }

    TSpirometryRecordContainer Record;
};

// A snapshot of the dialog after one step. The rows of expected values are filled in by position,
// so the order of the fields matters.
struct TDialogState
{
    bool samePatientShown;
    bool confirmShown;
    bool confirmTicked;
    bool okEnabled;
    bool operator==(const TDialogState&) const = default;
};

TDialogState StateOf(const TfSaveAsDifferentInternetPatient& dialog)
{
    // isVisibleTo asks whether a widget would show along with the dialog, so the answer does not
    // depend on the window itself being on screen.
    return {dialog.lsamepatient->isVisibleTo(&dialog), dialog.cbconfirm->isVisibleTo(&dialog),
        dialog.cbconfirm->isChecked(), dialog.bok->isEnabled()};
}

} // namespace

TEST_F(SaveAsDifferentPatient, OkNeedsAnotherPatientAndATickedConfirmation)
{
    QStringList listed;
    std::vector<TDialogState> states;
    QString caption;
    const TScopedShowModalHandler answer([&](TVaskForm& form) {
        auto& dialog = dynamic_cast<TfSaveAsDifferentInternetPatient&>(form);
        dialog.show();
        for (int i = 0; i < dialog.frPatients->Count(); ++i)
            listed << dialog.frPatients->lvpatients()->topLevelItem(i)->text(0);
        dialog.frPatients->matchPatientInList(1);
        states.push_back(StateOf(dialog));
        dialog.frPatients->matchPatientInList(2);
        states.push_back(StateOf(dialog));
        // Read while patient 2 is still selected, before the step to patient 3.
        caption = dialog.lconfirm->text();
        dialog.cbconfirm->setChecked(true);
        states.push_back(StateOf(dialog));
        dialog.frPatients->matchPatientInList(3);
        states.push_back(StateOf(dialog));
        dialog.bok->click(); // not ticked: nothing happens
        EXPECT_TRUE(dialog.isVisible());
        // The handler has to end the dialog itself, and rejecting it is what makes
        // SaveToDifferentPatient return false.
        dialog.reject();
        return dialog.result();
    });

    EXPECT_FALSE(SaveToDifferentPatient(Record));
    // Sorted so that the check concerns who is offered, not the order of the list. The sort is
    // case-sensitive and puts "x12" after the capitals.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"A123", "A1234", "x12"})); // read-only RO1 is not offered
    const std::vector<TDialogState> expected{
        {true, false, false, false}, // the record's own patient
        {false, true, false, false}, // another patient: confirmation shown unticked
        {false, true, true, true}, // ticked
        {false, true, false, false}, // a third patient unticks it
    };
    EXPECT_EQ(states, expected);
    // The date at the end is the birth date that Add gives to each patient.
    EXPECT_EQ(caption,
        QStringLiteral("Please confirm that you want to save this record. The patient details will change "
                       "to \"Brown, Ann, x12, 01/01/1970\""));
    EXPECT_EQ(Record.Locked().Demographic().InternetPatientID(), 1);
    EXPECT_EQ(Record.Locked().Demographic().FamilyName(), QStringLiteral("Smith"));
}

TEST_F(SaveAsDifferentPatient, OkWritesTheChosenPatientIntoTheRecord)
{
    const TScopedShowModalHandler answer([](TVaskForm& form) {
        auto& dialog = dynamic_cast<TfSaveAsDifferentInternetPatient&>(form);
        dialog.show();
        dialog.frPatients->matchPatientInList(3);
        // Ticked after the patient is chosen, since choosing another one would clear the tick and
        // leave OK disabled.
        dialog.cbconfirm->setChecked(true);
        dialog.bok->click();
        EXPECT_EQ(dialog.FInternetPatientId, 3);
        return dialog.result();
    });

    EXPECT_TRUE(SaveToDifferentPatient(Record));
    const auto& header = Record.Locked().Demographic();
    EXPECT_EQ(header.InternetPatientID(), 3);
    EXPECT_EQ(header.InternetRecordID(), 101); // the record half stays
    EXPECT_EQ(header.ID(), QStringLiteral("A1234"));
    EXPECT_EQ(header.FirstName(), QStringLiteral("Tom"));
    EXPECT_EQ(header.FamilyName(), QStringLiteral("Adams"));
    // The constructor set no date of birth in the header, so this one can only come from the file.
    EXPECT_EQ(header.DOB(), EncodeDate(1970, 1, 1));
    // The new patient's height, and the predicted PEF of a man of 45 at that height (ARTP/BTS 1994:
    // (6.14 h - 0.043 age + 0.15) l/s, 8.039 l/s at 1.60 m against 9.3898 l/s at the old 1.82 m).
    EXPECT_FLOAT_EQ(header.Height(), 1.60f);
    // 8.039 l/s times 60 is 482.34 l/min. The age of 45 already in the header still counts,
    // although the date of birth was replaced.
    EXPECT_NEAR(header.getPredicteds(ortPEF), 482.34, 0.01);
}

TEST_F(SaveAsDifferentPatient, AMissingPersonalDetailsFileShowsNothing)
{
    ASSERT_TRUE(QFile::remove(F.Kpd.KpdFile));
    bool shown = false;
    // The handler answers at once, so a dialog opened by mistake fails the test through the flag
    // and does not wait for a user.
    const TScopedShowModalHandler answer([&](TVaskForm&) {
        shown = true;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(SaveToDifferentPatient(Record));
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Popups->Messages().empty());
}
