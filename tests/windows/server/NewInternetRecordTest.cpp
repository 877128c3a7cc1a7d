// "New Internet Record": choosing the patient of a record the server does not
// know yet, the warnings of what the patient's identity and latest record
// change, and the save that follows, against the fake record server.

#include "windows/server/NewInternetRecord.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/SpecialFolders.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskListBox.h"
#include "foundation/ui/WizardStep.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"
#include "server/MessageAndUrlService.h"
#include "server/PersonalDetailsFiles.h"
#include "server/RecordRequests.h"
#include "session/RecordSaving.h"
#include "tests/support/QtPrinters.h"
#include "tests/windows/server/ServerListsFixture.h"
#include "windows/base/JobsFrame.h"
#include "windows/server/InternetPatientList.h"
#include "windows/server/RecordSave.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs the wizard without a person: a scoped handler gets the form in place of the modal loop, and
// the test's script works its buttons and reads its lists. The fixture's constructor lays down
// what the wizard draws on: a patient details file, one open record in the controller, and answers
// scripted into the fake server by method name. Tests that go through SaveSpirometryRecord check
// the boxes, popups and requests that follow, while RunWizard stops before the sending. The last
// two tests start from an empty home folder, where the details file has yet to be made.
const QString NoRecords = QStringLiteral("This patient has no records.");
// Text of the box that comes up when actnSaveExecute runs while an entry of clbBigDealWarnings is
// still unticked; the wizard is then not finished.
const QString TickThem =
    QStringLiteral("Please check the warnings and tick the boxes to indicate that you have done so.");

// The latest record of a patient: a woman, her exposure, two jobs (the second
// ticked) and two treatments.
const QByteArray LatestRecord = R"(<?xml version="1.0" encoding="UTF-8"?>
<serialspirometryrecords><serialspirometryrecord><version>2</version>
<demographic><sex>Female</sex><exposure>Increased</exposure>
<jobs><job><name>baker</name><exposed>false</exposed></job><job><name>Mixer</name><exposed>true</exposed></job></jobs>
<treatments><treatment><name>salbutamol</name></treatment><treatment><name>Steroids</name></treatment></treatments>
</demographic><timeline/></serialspirometryrecord></serialspirometryrecords>
)";

// Gives the texts in row order, so one comparison covers the wording, the number and the order of
// the entries.
QStringList Items(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Two patients of the personal-details file, Sam Smith (server patient 1)
// and Ann Brown (2), and one marked read-only, who is never offered. Sam
// Smith's earlier record is open: 1.71 m tall, working at the Bakery.
class NewInternetRecordWizard : public ::testing::Test, public ServerListsFixture
{
protected:
    NewInternetRecordWizard()
    {
        TInternetPersonalDetailsList list;
        Add(list, 101, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 1));
        Add(list, 102, 2, "x12", "Ann", "Brown", "Mill", EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 1));
        Add(list, 106, 6, "RO1", "Rita", "Only", "Mill", EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 1));
        // Index 2 is the third patient added, RO1. The mark has to be set before the list is
        // written, since the wizard reads the file and not this list.
        list.getByIndex(2)->ReadOnlyPatient = true;
        SavePersonalDetailsListToFile(
            list, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());

        // LatestRecord holds no height, so the 1.71 that the wizard offers for Sam Smith comes
        // from this open record. Its record ID 101 and patient ID 1 tie it to the first entry of
        // the file.
        auto earlier = std::make_unique<TSpirometryRecordContainer>();
        TDemographic& header = earlier->Editable().Demographic();
        header.SetID(QStringLiteral("A123"));
        header.SetFirstName(QStringLiteral("Sam"));
        header.SetFamilyName(QStringLiteral("Smith"));
        header.SetDOB(EncodeDate(1970, 1, 1));
        header.SetHeight(1.71f);
        header.SetWorkplace(QStringLiteral("Bakery"));
        header.SetInInternetDatabase(true);
        header.SetInternetRecordID(101);
        header.SetInternetPatientID(1);
        // Comes after the setters, so the record enters the list as one without unsaved changes.
        earlier->Editable().SetModified(false);
        // Taken before the call because the order in which arguments are evaluated is not fixed:
        // inside the call, earlier could already have been moved from and be null.
        const QString description = earlier->Locked().Description();
        Controller.DstList().Add(description, std::move(earlier));
        Controller.NotifyClientsOpenRecordsChanged();

        NoLatestRecord();
        // The same answer serves each save in these tests. Record ID 201 is the number under which
        // a new patient's details are looked up later.
        F.Server.Server.Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"),
            FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
                {FakeValue::Bool(true), Says(""), FakeValue::Int(201), FakeValue::Int(1)}));
    }

    // The default for the tests: the server refuses with a message instead of sending a record. A
    // test that wants a record calls WithLatestRecord, whose later script takes the place of this
    // one.
    void NoLatestRecord()
    {
        F.Server.Server.Script(QStringLiteral("getpatientslastspirometryrecord"),
            FakeReply::Values({"Result", "kxf", "messageforuser"},
                {FakeValue::Bool(false), FakeValue::Bin(""), Says(NoRecords.toLatin1())}));
    }

    // The script goes by method name and not by patient, so Sam Smith and Ann Brown both get
    // LatestRecord.
    void WithLatestRecord()
    {
        F.Server.Server.Script(QStringLiteral("getpatientslastspirometryrecord"),
            FakeReply::Values({"Result", "kxf", "messageforuser"},
                {FakeValue::Bool(true), FakeValue::Bin(LatestRecord), Says("")}));
    }

    // A modified server record of a patient the server does not know.
    static std::unique_ptr<TSpirometryRecordContainer> Record(
        const char* id, const char* first, const char* family)
    {
        // Sets only the ID and the names. Birth date, height, sex and workplace stay empty for the
        // wizard to fill, and the server's patient ID keeps its unset value, -1.
        auto container = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& record = container->Editable();
        record.Demographic().SetID(QString::fromLatin1(id));
        record.Demographic().SetFirstName(QString::fromLatin1(first));
        record.Demographic().SetFamilyName(QString::fromLatin1(family));
        record.Demographic().SetInInternetDatabase(true);
        record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
        record.SetModified(true);
        return container;
    }

    // Runs the wizard over the record with the script; answers its result.
    int RunWizard(TSpirometryRecordContainer& record, std::function<int(TfNewInternetRecord&)> script)
    {
        // The script runs inside RunNewInternetRecordWizard, and what it returns is the form's
        // modal result. The cast is to a reference, so a form of another type throws std::bad_cast
        // instead of giving a null pointer.
        const TScopedShowModalHandler handler(
            [&](TVaskForm& form) { return script(dynamic_cast<TfNewInternetRecord&>(form)); });
        TDateTime start = 0;
        return RunNewInternetRecordWizard(record, true, start) ? mrOk : mrCancel;
    }

    // Selects the patient by server ID and goes on to the next page. It returns void because
    // ASSERT_TRUE needs that; a failed match leaves only this function, and the calling script
    // runs on from the first page.
    static void Choose(TfNewInternetRecord& wizard, int32_t patient)
    {
        ASSERT_TRUE(wizard.frPatients->matchPatientInList(patient));
        wizard.bnext->click();
    }

    // Declared before BoxAnswers, whose handler writes to it through this: members are destroyed
    // in reverse order, so the list outlives the handler.
    QStringList Boxes;
    TScopedMessageBoxHandler BoxAnswers{[this](const QString&, const QString& text, uint32_t) {
        Boxes << text;
        return IDOK;
    }};
};

} // namespace

// Takes the whole road of a save: choose the patient, be stopped by the unticked warning, tick it,
// save, and send. The start date set on the first page must survive all of that.
TEST_F(NewInternetRecordWizard, ACheckedPatientIsSentWithItsServerIdAndTheStartDateIsKept)
{
    const TScopedRecordSaveRoad road(SaveSpirometryRecordWithServer);
    // The ID is Sam Smith's but the surname differs by a letter, so the wizard does not pick him
    // by itself and opens on "new patient".
    auto record = Record("A123", "Sam", "Smyth");
    const TScopedShowModalHandler handler([&](TVaskForm& form) {
        auto& wizard = dynamic_cast<TfNewInternetRecord&>(form);
        EXPECT_TRUE(wizard.rbnewpatient->isChecked());
        EXPECT_FALSE(wizard.dtpStartDate->isHidden());
        // The file holds three patients; the read-only one is left out.
        EXPECT_EQ(wizard.frPatients->Count(), 2);
        wizard.dtpStartDate->setDate(QDate(2024, 3, 1));
        Choose(wizard, 1);
        // Choosing a row in the list moves the radio button over without a click on it.
        EXPECT_TRUE(wizard.rbexistingpatient->isChecked());
        EXPECT_EQ(wizard.wsNew->ActiveStep(), TfNewInternetRecord::stWarnings);
        // A changed surname belongs to the warnings that must be ticked. Values that were merely
        // missing go to the other list, which does not hold up the save.
        EXPECT_EQ(Items(*wizard.clbBigDealWarnings),
            QStringList{QStringLiteral("Surname changed from Smyth to Smith")})
            << Lines(Items(*wizard.clbBigDealWarnings)) << Lines(Items(*wizard.clbWarnings));
        // No warning for the date of birth the record did not have; the height it lacked is set.
        EXPECT_EQ(Items(*wizard.clbWarnings),
            (QStringList{QStringLiteral("Workplace set from previous record (Bakery) please check"),
                QStringLiteral("Height set from previous record (1.71) please check")}));
        EXPECT_EQ(wizard.dtpDOB->date(), QDate(1970, 1, 1));
        EXPECT_EQ(wizard.edtFamilyName->text(), QStringLiteral("Smith"));
        // The first attempt meets the unticked warning and brings up the one box found in Boxes
        // afterwards. The second, after the tick, closes the wizard with mrOk.
        wizard.actnSaveExecute();
        EXPECT_NE(wizard.result(), mrOk);
        wizard.clbBigDealWarnings->SetChecked(0, true);
        wizard.actnSaveExecute();
        return wizard.result();
    });

    EXPECT_TRUE(SaveSpirometryRecord(*record, Popups.get(), true));
    EXPECT_EQ(Boxes, QStringList{TickThem});
    // "This patient has no records." is no news here.
    EXPECT_TRUE(Popups->Messages().empty());
    EXPECT_EQ(LastNewRecordStartDate(), EncodeDate(2024, 3, 1));
    EXPECT_FALSE(record->Locked().Modified());

    const auto requests = F.Server.Server.Requests();
    // First the question for the patient's latest record, asked when he was chosen, then the save.
    // The assertion stops the test here if there are fewer, as both are read by index below.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].IntParam(QStringLiteral("internetpatientid")), 1);
    TXmlDocument sent;
    sent.LoadFromBytes(requests[1].BinaryParam(QStringLiteral("kxf")));
    // What goes to the server carries the patient's number in place of his name: internetpatientid
    // is there and familyname is not.
    const TXmlNode header = sent.Root().FindNode("serialspirometryrecord").FindNode("demographic");
    EXPECT_EQ(header.ReadText("internetpatientid"), QStringLiteral("1"));
    EXPECT_FALSE(header.FindNode("familyname"));
}

// By the time of the cancel the wizard already shows Smith for Smyth, so it has to work on a copy:
// the caller's record keeps its surname and its patient ID of -1.
TEST_F(NewInternetRecordWizard, ACancelledWizardChangesNothing)
{
    auto record = Record("A123", "Sam", "Smyth");
    const int result = RunWizard(*record, [](TfNewInternetRecord& wizard) {
        Choose(wizard, 1);
        return mrCancel;
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(record->Locked().Demographic().FamilyName(), QStringLiteral("Smyth"));
    EXPECT_EQ(record->Locked().Demographic().InternetPatientID(), -1);
}

// With nothing to warn of, the warnings page is passed over in both directions: Next leads from
// the choice straight to the patient's data, and Previous leads straight back.
TEST_F(NewInternetRecordWizard, ANewPatientWithoutWarningsSkipsTheWarningsPage)
{
    auto record = Record("Q9", "Zoe", "Quinn");
    RunWizard(*record, [](TfNewInternetRecord& wizard) {
        EXPECT_TRUE(wizard.rbnewpatient->isChecked());
        EXPECT_TRUE(wizard.OKBtn->isEnabled());
        wizard.bnext->click();
        EXPECT_EQ(wizard.wsNew->ActiveStep(), TfNewInternetRecord::stPatientInfo);
        EXPECT_EQ(wizard.pcData->currentWidget(), wizard.tsPatient);
        wizard.bprevious->click();
        EXPECT_EQ(wizard.wsNew->ActiveStep(), TfNewInternetRecord::stChoosePatient);
        // Saves from the first page: a new patient can be finished without a visit to the others.
        wizard.actnSaveExecute();
        return wizard.result();
    });
    EXPECT_TRUE(record->Locked().Demographic().InInternetDatabase());
    EXPECT_EQ(record->Locked().Demographic().InternetPatientID(), -1);
    // A new patient has no earlier record to ask for, and the wizard itself sends nothing; that is
    // left to the save road, which this test does not use.
    EXPECT_TRUE(F.Server.Server.Requests().empty());
}

// The ID and both names match Ann Brown's apart from upper and lower case, which is enough to
// select patient 2 at the start. Compare Smyth above, where one different letter prevents it.
TEST_F(NewInternetRecordWizard, ARecordOfAKnownPatientOpensWithThePatientChosen)
{
    auto record = Record("x12", "ann", "BROWN");
    RunWizard(*record, [](TfNewInternetRecord& wizard) {
        EXPECT_TRUE(wizard.rbexistingpatient->isChecked());
        EXPECT_EQ(wizard.frPatients->selectedPatientId(), 2);
        return mrCancel;
    });
}

// Sets the record against LatestRecord field by field. The sex differs and must be ticked; the
// exposure is missing and gets filled; "bakery" equals "Bakery" because case is ignored, so the
// workplace brings no warning.
TEST_F(NewInternetRecordWizard, TheLatestRecordFillsWhatIsMissingAndWarnsOfTheRest)
{
    WithLatestRecord();
    auto record = Record("A123", "Sam", "Smith");
    TDemographic& header = record->Editable().Demographic();
    header.SetHeight(1.70f);
    header.SetSex(tsMale);
    header.SetWorkplace(QStringLiteral("bakery"));
    header.Jobs().Add(QStringLiteral("Baker"));
    header.Treatments().Add(QStringLiteral("Salbutamol"));
    RunWizard(*record, [](TfNewInternetRecord& wizard) {
        Choose(wizard, 1);
        // 1.70 against 1.71: no more than 0.01 apart, so neither warned of nor changed.
        EXPECT_EQ(Items(*wizard.clbBigDealWarnings),
            QStringList{QStringLiteral("Sex changed from Male to Female")});
        EXPECT_EQ(Items(*wizard.clbWarnings),
            (QStringList{QStringLiteral("Exposure set from previous record (Increased) please check"),
                QStringLiteral("Jobs added from the previous record. Please check."),
                QStringLiteral("Treatments added from the previous record. Please check.")}));
        // The float 1.70f widened to double is about 1.70000005, too far from 1.70 for this
        // comparison. The field therefore has to hold the value at its own decimals, not the raw
        // float.
        EXPECT_DOUBLE_EQ(wizard.neHeight->Value(), 1.70);
        EXPECT_EQ(wizard.cbSex->currentText(), QStringLiteral("Female"));
        EXPECT_EQ(wizard.cbExposures->currentText(), QStringLiteral("Increased"));
        EXPECT_EQ(Items(*wizard.clbTreatments),
            (QStringList{QStringLiteral("Salbutamol"), QStringLiteral("Steroids")}));
        // "baker" of the latest record is taken as the record's own "Baker", so the spelling stays
        // and only Mixer is added. The ticks follow the exposed flags: false for the first, true
        // for the second.
        EXPECT_EQ(
            Items(*wizard.frJobs->clbJobs), (QStringList{QStringLiteral("Baker"), QStringLiteral("Mixer")}));
        EXPECT_FALSE(wizard.frJobs->clbJobs->Checked(0));
        EXPECT_TRUE(wizard.frJobs->clbJobs->Checked(1));
        return mrCancel;
    });
    EXPECT_TRUE(Popups->Messages().empty());
}

TEST_F(NewInternetRecordWizard, ChoosingAnotherPatientStartsFromTheRecordAsItWas)
{
    WithLatestRecord();
    auto record = Record("Q9", "Zoe", "Quinn");
    // A copy made before the wizard runs, to compare with once two patients have been chosen and
    // dropped.
    const TSpirometryRecordContainer original(record->Locked());
    RunWizard(*record, [&](TfNewInternetRecord& wizard) {
        Choose(wizard, 1);
        wizard.bprevious->click();
        Choose(wizard, 2);
        EXPECT_EQ(wizard.edtFirstName->text(), QStringLiteral("Ann"));
        // The old values are Zoe, Quinn and Q9, those of the record as it came in. Had the second
        // choice built on the first, they would read Sam, Smith and A123.
        EXPECT_EQ(Items(*wizard.clbBigDealWarnings),
            (QStringList{QStringLiteral("First name changed from Zoe to Ann"),
                QStringLiteral("Surname changed from Quinn to Brown"),
                QStringLiteral("Patient ID changed from Q9 to x12")}))
            << "nothing of Sam Smith's is left";
        EXPECT_EQ(
            Items(*wizard.frJobs->clbJobs), (QStringList{QStringLiteral("baker"), QStringLiteral("Mixer")}));
        // Going back to "new patient" undoes the choice at once, without Next: the working record
        // equals the copy again, and the jobs taken from LatestRecord are gone.
        wizard.rbnewpatient->click();
        EXPECT_TRUE(wizard.OurPatient()->Locked().EqualTo(original.Locked()));
        EXPECT_EQ(wizard.edtFirstName->text(), QStringLiteral("Zoe"));
        EXPECT_EQ(wizard.frJobs->clbJobs->count(), 0);
        return mrCancel;
    });
}

namespace {

// A fresh profile: a home without a documents folder, and the default
// personal-details file in it. The person agrees to create the file.
class NewPatientOnAFreshProfile : public NewInternetRecordWizard
{
protected:
    // The base constructor has written its file elsewhere by now, and Home and the two switches
    // are already in place, so the documents folder asked for here lies in the temporary home.
    // Neither that folder nor the file exists yet.
    NewPatientOnAFreshProfile()
    {
        ProgramOptions().SetInternetPersonalDetailsFilename(
            GetMyDocumentsFolder() + QStringLiteral("/tarvopatientdetails.kpd"));
    }

    // Saves the record as new, finishing the wizard for a first record.
    bool SaveAsNew(TSpirometryRecordContainer& record)
    {
        const TScopedRecordSaveRoad road(SaveSpirometryRecordWithServer);
        const TScopedShowModalHandler handler([](TVaskForm& form) {
            auto& wizard = dynamic_cast<TfNewInternetRecord&>(form);
            EXPECT_TRUE(wizard.rbnewpatient->isChecked());
            wizard.actnSaveExecute();
            return wizard.result();
        });
        return SaveSpirometryRecord(record, Popups.get(), true);
    }

    // Must come before the two switches: they take their paths from it, and in reverse order of
    // destruction they go before the folder they point to.
    TempFolder Home;
    TEnvironmentSwitch HomeSwitch{"HOME", Home.Path().toLocal8Bit()};
    // On Linux the place of the documents folder can be set in user-dirs.dirs under this
    // directory. An empty one keeps the settings of whoever runs the tests out of the result.
    TEnvironmentSwitch UserDirs{"XDG_CONFIG_HOME", Home.File(QStringLiteral(".config")).toLocal8Bit()};
    QStringList Asked;
    // Agrees to each question and notes its caption, so a test can tell what was asked and how
    // often.
    TScopedServerMessageAndUrlQuestionHandler Agree{
        [this](const QString& caption, const QString&, const QString&) {
            Asked << caption;
            return true;
        }};
};

} // namespace

// Follows a first save from an empty home to a record that can be opened again, which needs both
// halves: the readings from the server and the identity from the new file.
TEST_F(NewPatientOnAFreshProfile, TheFirstSaveMakesTheFolderAndTheFileAndTheRecordOpensAgain)
{
    ASSERT_FALSE(QFileInfo::exists(Home.File(QStringLiteral("Documents"))));
    auto record = Record("Q9", "Zoe", "Quinn");

    EXPECT_TRUE(SaveAsNew(*record));
    EXPECT_EQ(Asked, QStringList{QStringLiteral("Create a new patient details file?")});
    EXPECT_TRUE(QFileInfo::exists(Home.File(QStringLiteral("Documents/tarvopatientdetails.kpd"))));
    EXPECT_FALSE(record->Locked().Modified());
    ASSERT_FALSE(Popups->Messages().empty());
    EXPECT_EQ(Popups->Messages().back().caption, QStringLiteral("New patient details file created"));

    // Opened from what the server was sent, joined with the identity of the new file.
    const auto requests = F.Server.Server.Requests();
    // One request only: a new patient has no latest record to ask for, so the save is the first.
    ASSERT_EQ(requests.size(), 1u);
    F.Server.Server.Script(QStringLiteral("getspirometryrecord"),
        FakeReply::Values({"Result", "kxf", "messageforuser"},
            {FakeValue::Bool(true), FakeValue::Bin(requests[0].BinaryParam(QStringLiteral("kxf"))),
                Says("")}));
    // Only the record ID is set; the rest has to come from the new file, found under the 201 that
    // the server's answer gave.
    TInternetPersonalDetails details;
    details.InternetRecordId = 201;
    ASSERT_TRUE(LoadOnePersonalDetails(details, nullptr));
    TSpirometryRecordContainer reopened;
    ASSERT_TRUE(F.Run(std::make_shared<TCallOpenSpirometryRecord>(details, reopened)));
    // The name can only come from the details file, since the record goes to the server without
    // it. The single reading checked next comes from the server's copy.
    EXPECT_EQ(reopened.Locked().Demographic().FamilyName(), QStringLiteral("Quinn"));
    EXPECT_EQ(reopened.Locked().Timeline().Count(), 1);
}

// The details file is tried before the record is sent. In the other order the server would hold a
// record while no file said whose it is.
TEST_F(
    NewPatientOnAFreshProfile, AFileThatCannotBeWrittenStopsTheSaveBeforeAnythingIsSentAndKeepsWhatWasTyped)
{
    // A file stands where the documents folder should be: nothing can make it.
    Home.Write(QStringLiteral("Documents"), "not a folder");
    auto record = Record("Q9", "Zoe", "Quinn");

    EXPECT_FALSE(SaveAsNew(*record));
    EXPECT_TRUE(F.Server.Server.Requests().empty());
    ASSERT_FALSE(Popups->Messages().empty());
    EXPECT_EQ(Popups->Messages().back().caption, QStringLiteral("Failed to save record"));
    EXPECT_TRUE(Popups->Messages().back().messagetext.startsWith(
        QStringLiteral("The record has not been sent to the Tarvo Server, because the patient details file "
                       "cannot be written: \"%1\" is a file, not a folder.")
            .arg(Home.File(QStringLiteral("Documents")))))
        << Lines(Popups->Texts());
    // The wizard was finished, so the failed save must not pass for a cancel. The record stays
    // modified, and the save can be tried again with nothing typed twice.
    EXPECT_FALSE(WizardCancelled());
    const TDemographicReadOnly& header = record->Locked().Demographic();
    EXPECT_EQ(header.FamilyName(), QStringLiteral("Quinn"));
    EXPECT_TRUE(header.InInternetDatabase());
    EXPECT_TRUE(record->Locked().Modified());
}
