// "Tarvo Audit Scheme" and its patient chooser against the fake record server.

#include "windows/server/AuditSchemeDetails.h"
#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/MainWindowHooks.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskListBox.h"
#include "record/XmlDocument.h"
#include "server/PatientChangeNotifier.h"
#include "tests/windows/server/ServerListsFixture.h"
#include "windows/base/JobsFrame.h"
#include "windows/server/ChooseAuditSchemePatient.h"
#include "windows/server/InternetPatientList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// MD5 of no bytes at all, upper-case: the digest of an empty workplace.
const QString EmptyDigest = QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");

// An anonymous-details document of one patient, as getPatientData sends it.
FakeReply PatientData(const QByteArray& patient)
{
    // Names and values are paired by position, so both lists must keep the same order and length.
    // The patient's XML is pasted in as it stands and has to be well-formed.
    return FakeReply::Values({"Result", "patientdata", "messageforuser"},
        {FakeValue::Bool(true),
            FakeValue::Bin("<anonymousdetails><version>3</version><patients><patient>" + patient
                + "</patient></patients></anonymousdetails>"),
            Says("")});
}

// Accepts a save and returns the patient's id. For a new patient, sent with -1, this is where the
// real id comes from.
FakeReply Saved(int32_t id)
{
    return FakeReply::Values({"Result", "messageforuser", "returnedinternetpatientid"},
        {FakeValue::Bool(true), Says(""), FakeValue::Int(id)});
}

// The server's "patient" element of a setPatientDataUnEncrypted request.
TXmlNode SentPatient(const FakeRequest& request, TXmlDocument& document)
{
    // The document belongs to the caller, so it is still alive while the returned node is being
    // read.
    document.LoadFromBytes(request.BinaryParam(QStringLiteral("patientdata")));
    return document.Root().FindNode("patients").FindNode("patient");
}

// The fixture's patients 1 to 4 and patient 6, read-only; the shared
// patient-change notifier held for the test, and the hint panel recorded.
class AuditScheme : public ::testing::Test, public ServerListsFixture
{
protected:
    AuditScheme()
    {
        // The third argument is the id the tests use: 2 is Ann Brown and 6 is the read-only Rita
        // Locked. The list is written to the file before the test body runs, so the windows under
        // test find it there.
        TInternetPersonalDetailsList list;
        Add(list, 101, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 1));
        Add(list, 102, 2, "x12", "Ann", "Brown", "Mill", EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 1));
        Add(list, 103, 3, "A1234", "Tom", "Adams", "Bakery", EncodeDate(2022, 1, 1), EncodeDate(2022, 3, 1));
        Add(list, 106, 6, "RO1", "Rita", "Locked", "Dairy", EncodeDate(2021, 1, 1), EncodeDate(2021, 2, 1));
        // Index 3 is the fourth patient added, the one with id 6. Adding another patient before
        // that one would make the wrong patient read-only.
        list.getByIndex(3)->ReadOnlyPatient = true;
        list.getByIndex(3)->ReadOnlyPatientNodePresent = true;
        SavePersonalDetailsListToFile(
            list, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());
        // The hooks returned here are kept for the destructor, which registers them again. The
        // lambda captures this fixture, so it must not stay registered after the fixture is gone.
        FHooks = RegisterMainWindowHooks({.SetHint = [this](const QString& text) { Hints << text; }});
    }
    ~AuditScheme() override { RegisterMainWindowHooks(FHooks); }

    // Gives the requests so far in the order the server lists them, so comparing against it checks
    // their number and order as well as their names.
    QStringList Methods() const
    {
        QStringList methods;
        for (const FakeRequest& request : F.Server.Server.Requests())
            methods << request.method;
        return methods;
    }

    // Reads the first column, the patient id, and sorts it so that the order on the screen does
    // not matter. The sort is case-sensitive, which puts "x12" after "H906".
    static QStringList Listed(const Tfchooseinternetpatient& chooser)
    {
        QStringList ids;
        for (int i = 0; i < chooser.frPatients->Count(); ++i)
            ids << chooser.frPatients->lvpatients()->topLevelItem(i)->text(0);
        ids.sort();
        return ids;
    }

    std::shared_ptr<TPatientChangeNotifier> Notifier = TPatientChangeNotifier::Acquire();
    QStringList Hints;

private:
    TMainWindowHooks FHooks;
};

} // namespace

// Seen from the chooser: an existing patient's details, then a new patient
// on the same (cached) form, blank; a refused save keeps what was typed,
// the accepted one adds the patient to the file and to the list.
TEST_F(AuditScheme, TheChooserViewsAPatientAndMakesANewOne)
{
    F.Server.Server.Script(QStringLiteral("getPatientData"), PatientData("<smoking>Ex-Smoker</smoking>"));
    // The first save is refused. The handler below scripts an accepting reply between its two
    // clicks on OK.
    F.Server.Server.Script(QStringLiteral("setPatientDataUnEncrypted"),
        FakeReply::Values({"Result", "messageforuser", "returnedinternetpatientid"},
            {FakeValue::Bool(false), Says("The database is busy"), FakeValue::Int(-1)}));
    QStringList listedFirst, listedAfter;
    QString viewed, viewedSmoking;
    // Filled inside the handler and checked after it. The empty braces start race and sex at 0,
    // not the expected -1, so the checks fail if the new patient's form does not appear.
    struct TBlank
    {
        QString firstName, patientId, region, workplace;
        QDate dob, firstExposure;
        int race, sex, smoking;
    } blank{};
    bool stayedOpen = false;
    // One handler serves both windows. The chooser comes first, and each click in it opens the
    // details form, which enters this handler again before the click returns. The reference cast
    // further down throws if some other window turns up.
    const TScopedShowModalHandler answer([&](TVaskForm& shown) {
        if (auto* chooser = dynamic_cast<Tfchoosepatientanonymousdetails*>(&shown)) {
            chooser->show();
            EXPECT_EQ(chooser->bok->text(), QStringLiteral("View Details"));
            EXPECT_EQ(chooser->bcancel->text(), QStringLiteral("Done"));
            listedFirst = Listed(*chooser);
            EXPECT_EQ(chooser->FInternetPatientId, 2);
            chooser->bok->click(); // the preselected patient 2
            chooser->bnewpatient->click();
            // The click on the new-patient button returns only when the nested form has closed, so
            // the list read here must already hold the patient just saved.
            listedAfter = Listed(*chooser);
            EXPECT_TRUE(chooser->isVisible());
            chooser->reject();
            return chooser->result();
        }
        auto& form = dynamic_cast<Tfanonymouspatientdetails&>(shown);
        form.show();
        // An id of -1 marks a new patient, so this branch is the view of patient 2. The name typed
        // before cancelling must neither be sent nor turn up in the blank form that follows.
        if (form.FInternetPatientID != -1) {
            viewed = form.edtFamilyName->text() + QStringLiteral(", ") + form.edtFirstName->text();
            viewedSmoking = form.cbsmokinghistory->currentText();
            form.edtFirstName->setText(QStringLiteral("Changed"));
            form.CancelBtn->click();
            return form.result();
        }
        // The values are assigned by position and must follow the order of the struct's members.
        // The first four are all strings, so a swap would still compile.
        blank = {form.edtFirstName->text(), form.PatientID->text(), form.cbregion->currentText(),
            form.cbWorkplace->currentText(), form.dtpDOB->date(), form.dtpfirstexposure->date(),
            form.cbRace->currentIndex(), form.cbSex->currentIndex(), form.cbsmokinghistory->currentIndex()};
        form.edtFirstName->setText(QStringLiteral("Ida"));
        form.edtFamilyName->setText(QStringLiteral("Lund"));
        form.PatientID->setText(QStringLiteral("H906"));
        form.OKBtn->click();
        // Read between the two clicks: after the refusal the form must still be open with the
        // typed name in it.
        stayedOpen = form.isVisible() && form.edtFamilyName->text() == QStringLiteral("Lund");
        F.Server.Server.Script(QStringLiteral("setPatientDataUnEncrypted"), Saved(906));
        form.OKBtn->click();
        return form.result();
    });

    ChooseAuditSchemePatient(2);

    EXPECT_EQ(listedFirst, (QStringList{"A123", "A1234", "x12"})); // the read-only RO1 is left out
    EXPECT_EQ(viewed, QStringLiteral("Brown, Ann"));
    EXPECT_EQ(viewedSmoking, QStringLiteral("Ex-Smoker"));
    EXPECT_EQ(blank.firstName, QString());
    EXPECT_EQ(blank.patientId, QString());
    EXPECT_EQ(blank.region, QString());
    EXPECT_EQ(blank.workplace, QString());
    // In a blank form the date editors stand at 1 January 3000. Race and sex have nothing selected
    // (-1), while the smoking history starts on its first entry (0).
    EXPECT_EQ(blank.dob, QDate(3000, 1, 1));
    EXPECT_EQ(blank.firstExposure, QDate(3000, 1, 1));
    EXPECT_EQ(blank.race, -1);
    EXPECT_EQ(blank.sex, -1);
    EXPECT_EQ(blank.smoking, 0);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(listedAfter, (QStringList{"A123", "A1234", "H906", "x12"}));
    // One fetch for patient 2 and two saves for the new one. Cancelling sent nothing, and the
    // blank form did not ask for patient data.
    EXPECT_EQ(
        Methods(), (QStringList{"getPatientData", "setPatientDataUnEncrypted", "setPatientDataUnEncrypted"}));

    // Request 0 is the fetch and 1 the refused save, so 2 is the accepted one. It still carries
    // -1, since the id 906 comes only with the reply.
    const FakeRequest sent = F.Server.Server.Requests().at(2);
    EXPECT_EQ(sent.IntParam(QStringLiteral("internetpatientid")), -1);
    TXmlDocument document;
    const TXmlNode patient = SentPatient(sent, document);
    EXPECT_EQ(patient.ReadText("workplace"), EmptyDigest);
    // The whole text is searched, not a single node, because the family name must not leave the
    // computer anywhere in the document.
    EXPECT_FALSE(document.SaveToString().contains(QStringLiteral("Lund")));

    const auto patients = LoadPersonalDetailsPatients(nullptr);
    ASSERT_TRUE(patients);
    // The patient is filed locally under the id from the server's reply, together with the name
    // that was not sent. The ASSERT below keeps a failed search from being used as an index.
    const int index = patients->indexOfInternetPatientId(906);
    ASSERT_GE(index, 0);
    EXPECT_EQ(patients->getByIndex(index)->FamilyName, QStringLiteral("Lund"));
    EXPECT_EQ(patients->getByIndex(index)->PatientId, QStringLiteral("H906"));
    const auto records = LoadPersonalDetailsRecords(nullptr);
    ASSERT_TRUE(records);
    // Saving a new patient adds to the patients alone: the records stay at four and none of them
    // belongs to 906.
    EXPECT_EQ(records->Count(), 4);
    for (int i = 0; i < records->Count(); ++i)
        EXPECT_NE(records->getByIndex(i)->InternetPatientId, 906);

    EXPECT_EQ(Notifier->InternetPatientId(), 906);
    EXPECT_EQ(Hints, QStringList{QStringLiteral("Details Saved")});
    // The ASSERT guards front(), which must not be called on an empty list. The first message is
    // the one for the refused save.
    ASSERT_FALSE(Popups->Messages().empty());
    EXPECT_EQ(Popups->Messages().front().caption, QStringLiteral("Failed to save clinical / audit details"));
}

// A read-only patient can be looked at, not saved: "&OK" is disabled and
// neither Enter nor the action itself sends anything.
TEST_F(AuditScheme, AReadOnlyPatientIsNotSaved)
{
    F.Server.Server.Script(QStringLiteral("getPatientData"), PatientData("<atopy>Yes</atopy>"));
    // A save would be accepted if one were sent, so a missing check for read-only would show up as
    // a second method in the list below.
    F.Server.Server.Script(QStringLiteral("setPatientDataUnEncrypted"), Saved(6));
    bool okEnabled = true;
    QString atopy;
    const TScopedShowModalHandler answer([&](TVaskForm& shown) {
        auto& form = dynamic_cast<Tfanonymouspatientdetails&>(shown);
        form.show();
        okEnabled = form.OKBtn->isEnabled();
        atopy = form.cbatopy->currentText();
        // Enter in a field and a direct call of the action are two ways to save that do not go
        // through a click on the disabled button. The form must stay open after both.
        QTest::keyClick(form.edtFamilyName, Qt::Key_Return);
        form.actnSaveExecute();
        EXPECT_TRUE(form.isVisible());
        form.reject();
        return form.result();
    });

    EXPECT_NE(ShowAuditSchemeDetails(6), mrOk);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(atopy, QStringLiteral("Yes"));
    EXPECT_EQ(Methods(), QStringList{QStringLiteral("getPatientData")});
    EXPECT_TRUE(Hints.isEmpty());
}

// Smoking "Various" shows no choice and goes back as unknown; a region of the
// user's own goes as typed; the patient's record jobs can be added, and with
// no record agents their label and button stay hidden. The notifier takes
// the saved details.
TEST_F(AuditScheme, SavingAnExistingPatientSendsWhatTheFormShows)
{
    F.Server.Server.Script(QStringLiteral("getPatientData"),
        PatientData("<smoking>Various</smoking><atopy>No</atopy><serialpefs>By Visit 2</serialpefs>"
                    "<recordjobs><job><name>Baker</name><exposed>true</exposed></job></recordjobs>"));
    F.Server.Server.Script(QStringLiteral("setPatientDataUnEncrypted"), Saved(2));
    const QString region = QStringLiteral("Wales (our own scheme)");
    // The start values are the opposite of what is expected where that is possible: 0 against -1,
    // true against false for the agents, false against true for the jobs button. A handler that
    // did not run would therefore fail the test.
    int smoking = 0;
    QString serialPefs;
    bool agentsLabel = true, agentsButton = true, jobsButton = false;
    QString jobsLabel;
    int jobsShown = 0;
    const TScopedShowModalHandler answer([&](TVaskForm& shown) {
        auto& form = dynamic_cast<Tfanonymouspatientdetails&>(shown);
        form.show();
        smoking = form.cbsmokinghistory->currentIndex();
        serialPefs = form.cbserialpeakflows->currentText();
        // The page has to be current before visibility is asked for. isVisibleTo takes the parents
        // up to the form into account, and a page that is not current counts as hidden.
        form.pcDetails->setCurrentIndex(3);
        agentsLabel = form.lexistingagents->isVisibleTo(&form);
        agentsButton = form.btnAddExistingAgents->isVisibleTo(&form);
        jobsButton = form.btnAddExistingJobs->isVisibleTo(&form);
        jobsLabel = form.lexistingjobs->text();
        // Takes over the one job from the patient's recordjobs, so the job list goes to 1 entry,
        // and that entry is what the save sends.
        form.btnAddExistingJobs->click();
        jobsShown = form.frJobs->clbJobs->count();
        form.cbregion->setEditText(region);
        form.OKBtn->click();
        return form.result();
    });

    EXPECT_EQ(ShowAuditSchemeDetails(2), mrOk);
    EXPECT_EQ(smoking, -1);
    EXPECT_EQ(serialPefs, QStringLiteral("By Visit 2"));
    EXPECT_FALSE(agentsLabel);
    EXPECT_FALSE(agentsButton);
    EXPECT_TRUE(jobsButton);
    EXPECT_EQ(jobsLabel,
        QStringLiteral("Tarvo has found 1 jobs from this patient's records. Click on \"Add Existing\" to "
                       "auto fill these."));
    EXPECT_EQ(jobsShown, 1);

    ASSERT_EQ(Methods(), (QStringList{"getPatientData", "setPatientDataUnEncrypted"}));
    const FakeRequest sent = F.Server.Server.Requests().at(1);
    EXPECT_EQ(sent.IntParam(QStringLiteral("internetpatientid")), 2);
    TXmlDocument document;
    const TXmlNode patient = SentPatient(sent, document);
    // An unknown smoking history is sent by leaving the node out, not by an empty or special
    // value.
    EXPECT_FALSE(patient.FindNode("smoking"));
    EXPECT_EQ(patient.ReadText("atopy"), QStringLiteral("No"));
    EXPECT_EQ(patient.ReadText("serialpefs"), QStringLiteral("By Visit 2"));
    EXPECT_EQ(QString::fromLatin1(patient.FindNode("notificationregion").RawValue()), region);
    // The job came in under recordjobs and goes out under jobs, because the button made it part of
    // the patient's own details.
    EXPECT_EQ(patient.FindNode("jobs").FindNode("job").ReadText("name"), QStringLiteral("Baker"));

    EXPECT_EQ(Notifier->InternetPatientId(), 2);
    EXPECT_EQ(Notifier->AnonDetails().NotificationRegion(), region);
    // The patient was loaded with "Various", so this shows that the notifier holds what was saved
    // and not what was fetched.
    EXPECT_EQ(Notifier->AnonDetails().Smoking(), smkUnknown);
    EXPECT_EQ(Hints, QStringList{QStringLiteral("Details Saved")});
}

// A patient the personal-details file lacks: the notifier says so, nothing
// is asked of the server and the form is not shown.
TEST_F(AuditScheme, APatientThatCannotBeLoadedIsNotShown)
{
    bool shown = false;
    const TScopedShowModalHandler answer([&](TVaskForm&) {
        shown = true;
        return mrOk;
    });
    // The handler would answer mrOk, so mrCancel can only come from the failed load, before a form
    // is shown.
    EXPECT_EQ(ShowAuditSchemeDetails(77), mrCancel);
    EXPECT_FALSE(shown);
    EXPECT_EQ(F.Server.Boxes,
        QStringList{QStringLiteral(
            "Could not load details | Could not find this patient in the patient details file.")});
    EXPECT_TRUE(F.Server.Server.Requests().empty());
}
