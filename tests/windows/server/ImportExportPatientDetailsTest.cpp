// The import wizard and the two exports of patient details.

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/WizardStep.h"
#include "record/SpirometryRecord.h"
#include "server/PersonalDetailsFiles.h"
#include "tests/windows/server/ServerListsFixture.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/server/ExportPatientDetails.h"
#include "windows/server/ImportPatientDetails.h"
#include "windows/server/InternetPatientList.h"
#include "windows/server/InternetRecordList.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Sets the check box in column 0, as a user's click would. The row must exist, because
// topLevelItem gives null for one out of range.
void Tick(TfrInternetList& list, int row)
{
    list.List()->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

// Gives the texts of a row in column order, so one comparison covers the whole row.
QStringList RowTexts(const TfrInternetList& list, int row)
{
    QStringList texts;
    for (int column = 0; column < list.List()->columnCount(); ++column)
        texts << list.List()->topLevelItem(row)->text(column);
    return texts;
}

// The user's file is the fixture's: records 101 to 105 of patients 1 to 4.
class ImportPatientDetails : public ::testing::Test, public ServerListsFixture
{
protected:
    // Another user's file: patient 1 as "Smyth" born 2 January 1970 with record 101 ending
    // 1 March 2024, and patient 7 with record 107, new to the user's file.
    void WriteColleaguesFile()
    {
        // Record 101 clashes with the user's file in two ways, its end date and its patient's
        // details, while 107 clashes with nothing.
        TInternetPersonalDetailsList list;
        Add(list, 101, 1, "A123", "Sam", "Smyth", "Bakery", EncodeDate(2024, 1, 1), EncodeDate(2024, 3, 1));
        Add(list, 107, 7, "Q7", "Eve", "Hart", "Dairy", EncodeDate(2020, 1, 1), EncodeDate(2020, 2, 1));
        // Index 0 is record 101, the first one added. The date has to change before the save, as
        // the wizard sees only the file.
        list.getByIndex(0)->DOB = EncodeDate(1970, 1, 2);
        SavePersonalDetailsListToFile(list, Colleague, nullptr, QString(), QString(), QString(), QString());
    }

    // The fixture base is constructed before these members, so its folder exists when the path is
    // built and its patient file is in place before the wizard is created.
    const QString Colleague = F.Kpd.Folder.File(QStringLiteral("colleague.kpd"));
    Tfimportpatientdetails Wizard;
};

} // namespace

// Walks the wizard through all four steps, leaving the record conflict unticked and ticking the
// patient conflict, so that one run shows both outcomes on record 101.
TEST_F(ImportPatientDetails, TickedConflictAndNewPatientEndUpInTheUsersFile)
{
    WriteColleaguesFile();
    TGlobalFileDialogs dialogs;
    // Plays the user in the file dialog: it selects the colleague's file and returns true for an
    // accepted choice.
    const TScopedFileDialogRunner chooser([&](QFileDialog& dialog) {
        dialog.selectFile(Colleague);
        return true;
    });
    Wizard.show();
    EXPECT_EQ(Wizard.wizard->ActiveStep(), Tfimportpatientdetails::stChooseFile);
    // Next stays disabled until a file has been named.
    EXPECT_FALSE(Wizard.bnext->isEnabled());
    Wizard.sbchoosepersonalfile->click();
    EXPECT_EQ(Wizard.edtpersonalfile->text(), QDir::toNativeSeparators(Colleague));
    ASSERT_TRUE(Wizard.bnext->isEnabled());
    Wizard.bnext->click();
    ASSERT_EQ(Wizard.wizard->ActiveStep(), Tfimportpatientdetails::stRecordConflicts);
    ASSERT_EQ(Wizard.frRecordConflicts->Count(), 1);
    // The imported value stands first and the user's own in brackets. Only the end dates differ, 1
    // March against 1 February. The name shown is the user's "Smith", since names are settled in
    // the next step.
    EXPECT_EQ(RowTexts(*Wizard.frRecordConflicts, 0),
        (QStringList{"A123", "Sam", "Smith", "01/01/2024 (01/01/2024)", "01/03/2024 (01/02/2024)"}));

    // Moves on without a tick, which means the user's own end date is kept. The check on EndDate
    // below relies on this.
    Wizard.bnext->click();
    ASSERT_EQ(Wizard.wizard->ActiveStep(), Tfimportpatientdetails::stPatientConflicts);
    ASSERT_EQ(Wizard.frPatientConflicts->Count(), 1);
    // Here the names and the date of birth are compared, again with the user's values in brackets.
    EXPECT_EQ(RowTexts(*Wizard.frPatientConflicts, 0),
        (QStringList{"A123 (A123)", "Sam (Sam)", "Smyth (Smith)", "02/01/1970 (01/01/1970)"}));
    // The tick accepts the colleague's details for patient 1, so "Smith" becomes "Smyth" in the
    // user's file.
    Tick(*Wizard.frPatientConflicts, 0);

    Wizard.bnext->click();
    ASSERT_EQ(Wizard.wizard->ActiveStep(), Tfimportpatientdetails::stResults);
    EXPECT_TRUE(Popups->Messages().empty()) << Popups->Texts().join(u'\n').toStdString();
    // The two are the ticked patient 1 and the new patient 7.
    EXPECT_EQ(Wizard.frPatientResults->Count(), 2);
    EXPECT_EQ(Wizard.frRecordResults->Count(), 1); // the unticked record conflict stays as it was
    EXPECT_TRUE(Wizard.bfinish->isEnabled());

    // Reads the file again from disk, so the checks cover what was saved and not what the wizard
    // holds.
    const auto records = LoadPersonalDetailsRecords(Popups.get());
    ASSERT_TRUE(records);
    // The fixture's five records, 101 to 105, plus the new 107.
    EXPECT_EQ(records->Count(), 6);
    // Record 101 now mixes both sources: the family name comes from the ticked patient conflict,
    // and the end date is still the user's 1 February.
    const TInternetPersonalDetails& mine = *records->getByIndex(records->indexOfInternetRecordId(101));
    EXPECT_EQ(mine.FamilyName, QStringLiteral("Smyth"));
    EXPECT_EQ(mine.EndDate, EncodeDate(2024, 2, 1));
    const TInternetPersonalDetails& theirs = *records->getByIndex(records->indexOfInternetRecordId(107));
    EXPECT_EQ(theirs.FamilyName, QStringLiteral("Hart"));
    // The hashes must match the saved details, or the entry would not pass its own check when
    // loaded.
    EXPECT_TRUE(theirs.RecordHashCheck() && theirs.PatientHashCheck());

    // Previous on the results goes back to the start; Finish closes with OK.
    Wizard.bprevious->click();
    EXPECT_EQ(Wizard.wizard->ActiveStep(), Tfimportpatientdetails::stChooseFile);
    // On the second pass patient 1 and record 107 are already in the user's file and nothing is
    // ticked, so there is nothing to import.
    Wizard.bnext->click();
    Wizard.bnext->click();
    Wizard.bnext->click();
    ASSERT_EQ(Wizard.wizard->ActiveStep(), Tfimportpatientdetails::stResults);
    // Popups was empty at the end of the first pass, so the first text belongs to the second.
    // value(0) gives an empty string if there is none, which fails the test without a crash.
    EXPECT_EQ(
        Popups->Texts().value(0), QStringLiteral("Nothing found to import from this patient details file"));
    Wizard.bfinish->click();
    EXPECT_EQ(Wizard.result(), int(QDialog::Accepted));
}

TEST_F(ImportPatientDetails, ANewerFileIsRefusedAtTheFirstStep)
{
    WriteColleaguesFile();
    QByteArray bytes = PersonalDetailsFixture::Bytes(Colleague);
    // Edits the saved bytes directly to raise the version from 2 to 3. If the version element were
    // written differently, nothing would be replaced and the wizard would move on, failing the
    // test.
    bytes.replace("<version>2</version>", "<version>3</version>");
    F.Kpd.Folder.Write(QStringLiteral("colleague.kpd"), bytes);
    Wizard.show();
    // Typing the path is enough to leave the first step; the file chooser is not needed.
    Wizard.edtpersonalfile->setText(Colleague);
    Wizard.bnext->click();
    EXPECT_EQ(Wizard.wizard->ActiveStep(), Tfimportpatientdetails::stChooseFile);
    ASSERT_EQ(Popups->Messages().size(), 1U);
    EXPECT_EQ(Popups->Messages()[0].caption, QStringLiteral("Please upgrade Tarvo"));
}

namespace {

class ExportPatientDetails : public ::testing::Test, public ServerListsFixture
{
protected:
    // Only a path: no test writes this file beforehand, so exporting to it raises no overwrite
    // question.
    QString Target = F.Kpd.Folder.File(QStringLiteral("for colleague.kpd"));
};

// A server record of the patient, open in the program.
std::unique_ptr<TSpirometryRecordContainer> ServerRecord(int32_t recordId, int32_t patientId)
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    record.Demographic().SetID(QStringLiteral("H%1").arg(patientId));
    record.Demographic().SetFirstName(QStringLiteral("Ann"));
    record.Demographic().SetFamilyName(QStringLiteral("Brown"));
    // This flag makes the record count as a server record for the export. The local-record test
    // below clears it again.
    record.Demographic().SetInInternetDatabase(true);
    record.Demographic().SetInternetRecordID(recordId);
    record.Demographic().SetInternetPatientID(patientId);
    record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
    // Comes after the edits, so the record does not open with unsaved changes.
    record.SetModified(false);
    return container;
}

} // namespace

TEST_F(ExportPatientDetails, ChosenRecordsAreWrittenAnonymousAndReadOnly)
{
    // Record 104 is read-only in the user's file: it is not offered.
    TInternetPersonalDetailsList list;
    Add(list, 101, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 1));
    Add(list, 102, 2, "x12", "Ann", "Brown", "Mill", EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 1));
    Add(list, 104, 4, "ABC", "Sam", "Zed", "Dairy", EncodeDate(2021, 1, 1), EncodeDate(2021, 2, 1));
    // Index 2 is record 104, the third one added. It has to be marked before the save that
    // follows.
    list.getByIndex(2)->ReadOnlyRecord = true;
    // Replaces the fixture's file before the dialog exists, so the dialog lists these records.
    SavePersonalDetailsListToFile(list, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());

    Tfexportpatientdetails dialog;
    dialog.show();
    EXPECT_TRUE(dialog.cbanonymous->isChecked());
    EXPECT_TRUE(dialog.cbreadonly->isChecked());
    // OK stays disabled while nothing is ticked and no file is named; both are supplied before it
    // is checked again.
    EXPECT_FALSE(dialog.bok->isEnabled());
    ASSERT_EQ(dialog.frRecords->Count(), 2);
    EXPECT_EQ(dialog.frRecords->indexofRecordId(104), -1);
    // Finds the row by record id, so the test does not depend on how the list is sorted.
    Tick(*dialog.frRecords, dialog.frRecords->indexofRecordId(102));
    dialog.edtpersonalfile->setText(Target);
    ASSERT_TRUE(dialog.bok->isEnabled());
    dialog.bok->click();

    ASSERT_EQ(Popups->Messages().size(), 1U);
    EXPECT_EQ(Popups->Messages()[0].caption, QStringLiteral("New patient details file created"));
    EXPECT_EQ(Popups->Messages()[0].messagetext, QStringLiteral("Patient details exported successfully"));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const auto document = OpenPersonalDetailsXml(Target, Popups.get());
    ASSERT_TRUE(document);
    // The exported file is parsed again, so the checks see what the colleague would receive.
    TInternetPersonalDetailsList exported;
    exported.readRecordsFromXMLRoot(document->Root());
    ASSERT_EQ(exported.Count(), 1);
    const TInternetPersonalDetails& entry = *exported.getByIndex(0);
    EXPECT_EQ(entry.InternetRecordId, 102);
    // Both names are replaced, the workplace is emptied, and the patient id "x12" gives way to the
    // patient's server number, 2.
    EXPECT_EQ(QStringList({entry.FirstName, entry.FamilyName, entry.PatientId, entry.workplace}),
        QStringList({"Anonymous", "Anonymous", "2", ""}));
    EXPECT_TRUE(entry.ReadOnlyRecord && entry.ReadOnlyPatient);
    // The hashes have to fit the anonymous values now in the file, not the real ones they
    // replaced.
    EXPECT_TRUE(entry.RecordHashCheck() && entry.PatientHashCheck());
}

TEST_F(ExportPatientDetails, CancelledOverwriteKeepsTheOldFileAndTheDialog)
{
    const QString old = F.Kpd.Folder.Write(QStringLiteral("old.kpd"), "old contents");
    TfExportPatientDetailsOpenRecords dialog;
    // Opened after the dialog was created; LoadRecordsToExport is what collects the open records.
    Controller.DstList().Add(QStringLiteral("Brown"), ServerRecord(301, 31));
    Controller.NotifyClientsOpenRecordsChanged();
    ASSERT_TRUE(dialog.LoadRecordsToExport());
    EXPECT_EQ(
        dialog.lNumberToExport->text(), QStringLiteral("You have 1 open records which will be exported."));
    dialog.show();
    dialog.edtpersonalfile->setText(old);

    QStringList questions;
    // The handler captures this by reference, so changing it later changes the reply to the next
    // question.
    int answer = IDCANCEL;
    const TScopedMessageBoxHandler box([&](const QString&, const QString& text, uint32_t) {
        questions << text;
        return answer;
    });
    dialog.bok->click();
    EXPECT_EQ(questions, QStringList{"\"" + old + "\" already exists, do you want to overwrite it?"});
    // Cancelling must come before any writing, so the old bytes are still there.
    EXPECT_EQ(PersonalDetailsFixture::Bytes(old), QByteArray("old contents"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));

    // The cancelled press anonymised nothing: unticked, the real details go out.
    dialog.cbanonymous->setChecked(false);
    // The same dialog is pressed again, this time agreeing to the overwrite.
    answer = IDOK;
    dialog.bok->click();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const auto document = OpenPersonalDetailsXml(old, Popups.get());
    ASSERT_TRUE(document);
    TInternetPersonalDetailsList exported;
    exported.readRecordsFromXMLRoot(document->Root());
    ASSERT_EQ(exported.Count(), 1);
    EXPECT_EQ(exported.getByIndex(0)->FamilyName, QStringLiteral("Brown"));
    // "H31" is the id ServerRecord builds from patient number 31, so the real id was exported and
    // not the bare number.
    EXPECT_EQ(exported.getByIndex(0)->PatientId, QStringLiteral("H31"));
}

TEST_F(ExportPatientDetails, OpenRecordsExportWithoutServerRecordsSaysSoAndCancels)
{
    auto local = ServerRecord(-1, -1);
    // Undoes the flag set by ServerRecord, leaving an open record that is not on the server. The
    // modified mark is then cleared again because of this edit.
    local->Editable().Demographic().SetInInternetDatabase(false);
    local->Editable().SetModified(false);
    Controller.DstList().Add(QStringLiteral("Local"), std::move(local));
    Controller.NotifyClientsOpenRecordsChanged();
    EXPECT_EQ(ShowExportPatientDetailsOpenRecords(), int(QDialog::Rejected));
    EXPECT_EQ(Popups->Texts(),
        QStringList{"There are no open records that are on the Tarvo Server so there is nothing to export"});
}

TEST_F(ExportPatientDetails, TheUsersOwnFileIsNeverTheTarget)
{
    // Taken before the dialog is used, so that any write to the user's file shows up in the
    // comparison.
    const QByteArray before = PersonalDetailsFixture::Bytes(F.Kpd.KpdFile);
    Tfexportpatientdetails dialog;
    dialog.show();
    Tick(*dialog.frRecords, 0);
    dialog.edtpersonalfile->setText(F.Kpd.KpdFile);
    // Agrees to whatever is asked, so the refusal cannot come from a declined overwrite.
    const TScopedMessageBoxHandler box([](const QString&, const QString&, uint32_t) { return IDOK; });
    dialog.bok->click();
    EXPECT_EQ(PersonalDetailsFixture::Bytes(F.Kpd.KpdFile), before);
    ASSERT_EQ(Popups->Messages().size(), 1U);
    EXPECT_EQ(Popups->Messages()[0].caption, QStringLiteral("Cannot export the patient details"));
    // The dialog stays open after the refusal, so another target can be chosen.
    EXPECT_TRUE(dialog.isVisible());
}
