// The patient and record lists of the personal-details file: sorting,
// incremental search, open records winning over the file, server search
// results, and "Choose Patient".

#include "foundation/ui/ShowModal.h"
#include "record/SpirometryRecord.h"
#include "tests/windows/server/ServerListsFixture.h"
#include "windows/server/ChooseInternetPatient.h"
#include "windows/server/InternetPatientList.h"
#include "windows/server/InternetRecordList.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Fills the patient and record frames from the fixture's personal-details file, the open records
// or a server search, and reads the outcome back from the tree widgets. Column and SelectedRow
// work on rows as displayed, after sorting, so the indices in the tests follow the surnames and
// not the file. A frame has to be filled with listPatients or TransferRecords before anything is
// searched or selected; in the last test the dialog does this itself.
QStringList Column(const TfrInternetList& frame, int column)
{
    QStringList texts;
    for (int i = 0; i < frame.Count(); ++i)
        texts << frame.List()->topLevelItem(i)->text(column);
    return texts;
}

// Gives -1 when nothing is selected and also when several rows are, so a row number means exactly
// one selection.
int SelectedRow(const TfrInternetList& frame)
{
    const auto selected = frame.List()->selectedItems();
    return selected.size() == 1 ? frame.List()->indexOfTopLevelItem(selected.first()) : -1;
}

class ServerListFrames : public ::testing::Test, public ServerListsFixture
{
protected:
    void Type(const QString& text)
    {
        // Sends one key event for each character, with key code 0, so the search goes by the text
        // alone.
        for (const QChar c : text)
            Patients.IncrementalSearchKey(0, {}, QString(c));
    }

    TfrInternetPatientList Patients;
};

} // namespace

// The file has five records but only four patients: 101 and 105 both belong to Sam Smith, who gets
// one row.
TEST_F(ServerListFrames, PatientsSortBySurnameAndByTheDigitsOfTheirIds)
{
    ASSERT_TRUE(Patients.listPatients(nullptr));
    EXPECT_EQ(Column(Patients, 2),
        (QStringList{QStringLiteral("Adams"), QStringLiteral("Brown"), QStringLiteral("Smith"),
            QStringLiteral("Zed")}));
    // The first click sorts by the ID column, the second reverses it, hence the direction of -1.
    Patients.ColumnClick(0);
    Patients.ColumnClick(0);
    EXPECT_EQ(Patients.SortDirection(), -1);
    // 1234, 123, 12, and "ABC" without digits as 0.
    EXPECT_EQ(Column(Patients, 0),
        (QStringList{
            QStringLiteral("A1234"), QStringLiteral("A123"), QStringLiteral("x12"), QStringLiteral("ABC")}));
}

TEST_F(ServerListFrames, IncrementalSearchSelectsTheFirstMatchingRowAndClearsWhenNothingMatches)
{
    ASSERT_TRUE(Patients.listPatients(nullptr));
    Type(QStringLiteral("sm"));
    EXPECT_EQ(Patients.pincrementalsearch->text(), QStringLiteral(" Searching For: sm"));
    // By surname the rows are Adams 0, Brown 1 and Smith 2, and the small letters "sm" find
    // "Smith".
    EXPECT_EQ(SelectedRow(Patients), 2);
    EXPECT_EQ(Patients.selectedPatientDetails().FamilyName, QStringLiteral("Smith"));

    Type(QStringLiteral("q"));
    // A key that matches nothing clears the selection but stays in the search text, so it takes a
    // backspace to get rid of it.
    EXPECT_EQ(SelectedRow(Patients), -1);
    EXPECT_EQ(Patients.pincrementalsearch->text(), QStringLiteral(" Searching For: smq"));

    // Three backspaces for the three characters of "smq"; each returns true because the search
    // used the key.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Patients.IncrementalSearchKey(Qt::Key_Backspace, {}, QString()));
    EXPECT_EQ(Patients.pincrementalsearch->text(), QString());
    // Escape with no text is left for the dialog.
    EXPECT_FALSE(Patients.IncrementalSearchKey(Qt::Key_Escape, {}, QString()));
}

// A double-click on a row and Enter each choose once; Enter goes on to the dialog.
TEST_F(ServerListFrames, ADoubleClickAndEnterEachChooseOnce)
{
    ASSERT_TRUE(Patients.listPatients(nullptr));
    int chosen = 0;
    QObject::connect(&Patients, &TfrInternetList::Chosen, [&] { ++chosen; });
    // The signal is emitted directly, which spares the test from working out mouse positions.
    emit Patients.List()->itemDoubleClicked(Patients.List()->topLevelItem(1), 0);
    EXPECT_EQ(chosen, 1);
    EXPECT_FALSE(Patients.IncrementalSearchKey(Qt::Key_Return, {}, QString()));
    EXPECT_EQ(chosen, 2);
}

TEST_F(ServerListFrames, APatientWithAnOpenRecordIsShownWithThatRecordsIdentity)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TDemographic& header = record->Editable().Demographic();
    header.SetInternetPatientID(2);
    header.SetInternetRecordID(102);
    header.SetInInternetDatabase(true);
    header.SetID(QStringLiteral("x12"));
    // The file calls patient 2 "Ann", so finding "Annie" proves that the open record was
    // preferred.
    header.SetFirstName(QStringLiteral("Annie"));
    header.SetFamilyName(QStringLiteral("Brown"));
    ASSERT_TRUE(Controller.AddRecord(record, {}));

    ASSERT_TRUE(Patients.listPatients(nullptr));
    ASSERT_TRUE(Patients.matchPatientInList(2));
    EXPECT_EQ(Patients.selectedPatientDetails().FirstName, QStringLiteral("Annie"));
    // ID, first name and family name are compared without regard to case, and find patient 1.
    EXPECT_TRUE(
        Patients.matchPatientInList(QStringLiteral("a123"), QStringLiteral("SAM"), QStringLiteral("smith")));
    EXPECT_EQ(Patients.selectedPatientId(), 1);
    // Three empty strings must match nobody, not the first row.
    EXPECT_FALSE(Patients.matchPatientInList(QString(), QString(), QString()));
}

TEST_F(ServerListFrames, SearchResultsUnknownLocallyShowNoData)
{
    TfrInternetRecordList records;
    ttarvoopenfiles found;
    found.Add(ttarvoopenfile{102, 45000, 45030});
    found.Add(ttarvoopenfile{999, 45100, 45130});
    TListRecordsInFrame(records).TransferRecords(found, Popups);
    ASSERT_EQ(records.Count(), 2);
    // Record 102 is in the file, so its identity is filled in from there.
    EXPECT_EQ(records.getPersonalDetails(0)->FamilyName, QStringLiteral("Brown"));
    const TInternetPersonalDetails& unknown = *records.getPersonalDetails(1);
    // An unknown record has no patient id but keeps the record id that the search gave.
    EXPECT_EQ(unknown.InternetPatientId, -1);
    EXPECT_EQ(unknown.InternetRecordId, 999);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(records.List()->topLevelItem(1)->text(column), QStringLiteral("no data"));
}

TEST_F(ServerListFrames, ChoosingAPatientNoLongerInTheFileLeavesMinusOne)
{
    // Both flags start as the opposite of what is expected, so a handler that never ran would fail
    // the test.
    bool okWithRow = false;
    bool okWithoutRow = true;
    const TScopedShowModalHandler answer([&](TVaskForm& form) {
        auto& dialog = dynamic_cast<Tfchooseinternetpatient&>(form);
        dialog.show();
        // Enabled without the test choosing anything, so the dialog opens with a row already
        // selected.
        okWithRow = dialog.bok->isEnabled();
        dialog.frPatients->lvpatients()->clearSelection();
        okWithoutRow = dialog.bok->isEnabled();
        dialog.reject();
        return int(QDialog::Rejected);
    });
    // No patient of the file has the id 555. Cancelling must set -1 and not leave the old number
    // in place.
    int32_t id = 555;
    EXPECT_EQ(ChooseInternetPatient(id), int(QDialog::Rejected));
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(okWithRow);
    EXPECT_FALSE(okWithoutRow);

    // The newer handler answers from here on, although the first is still in scope.
    const TScopedShowModalHandler choose([](TVaskForm& form) {
        auto& dialog = dynamic_cast<Tfchooseinternetpatient&>(form);
        dialog.show();
        dialog.frPatients->matchPatientInList(3);
        dialog.bok->click();
        return dialog.result();
    });
    // Set back to 555, so that the 3 below can only come from the dialog.
    id = 555;
    EXPECT_EQ(ChooseInternetPatient(id), int(QDialog::Accepted));
    EXPECT_EQ(id, 3);
}
