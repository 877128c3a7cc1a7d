// The one current server patient, its loading and its spread into the
// patient's open records.

#include "server/PatientChangeNotifier.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"
#include "session/SessionDialogs.h"
#include "tests/server/RequestFixture.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

// The reply carries the smoking habit but no name, so a first name seen after loading must come
// from the local patient file.
const FakeReply PatientData = FakeReply::Values({"Result", "patientdata", "messageforuser"},
    {FakeValue::Bool(true),
        FakeValue::Bin("<anonymousdetails><version>3</version><patients><patient><smoking>Ex-Smoker</smoking>"
                       "</patient></patients></anonymousdetails>"),
        Says("")});

// Members are built in declaration order and destroyed in reverse. Popups comes before Dialogs,
// whose callback reads it, and F comes first so that the fake server and patient file outlive the
// controller and the notifier. Factory precedes Controller, which is expected to hand out the same
// notifier that Acquire returns here.
class PatientChangeNotifierTest : public ::testing::Test
{
protected:
    PatientChangeNotifierTest()
    {
        F.Kpd.UseFixture(QStringLiteral("server/kpd/patients.kpd"));
        F.Server.Server.Script(QStringLiteral("getPatientData"), PatientData);
    }

    // An open server record of patient 318 named Ann Smithers.
    TSpirometryRecordContainer& Open(int32_t recordId, bool readOnly)
    {
        auto record = std::make_unique<TSpirometryRecordContainer>();
        TDemographic& header = record->Editable().Demographic();
        header.SetFirstName(QStringLiteral("Ann"));
        header.SetFamilyName(QStringLiteral("Smithers"));
        header.SetInternetPatientID(318);
        header.SetInternetRecordID(recordId);
        header.SetInInternetDatabase(true);
        record->Editable().SetFilename(QStringLiteral("/r%1.kxf").arg(recordId));
        record->Editable().SetIsReadOnly(readOnly);
        // The reference is taken before AddRecord, which gets the unique_ptr itself and may empty
        // it. The caller can use the result only because the controller keeps the record: anything
        // still held by the local pointer is destroyed on return.
        TSpirometryRecordContainer& kept = *record;
        // An ASSERT cannot be used here, since it returns without a value and this function has to
        // return a reference.
        EXPECT_TRUE(Controller.AddRecord(record, {}));
        return kept;
    }

    RequestFixture F;
    std::shared_ptr<TRecordingUserMessages> Popups = std::make_shared<TRecordingUserMessages>();
    TScopedSessionDialogs Dialogs{TSessionDialogs{.PopupMessages = [this] { return Popups; }}};
    TScopedPatientChangeNotifierFactory Factory{[] { return TPatientChangeNotifier::Acquire(); }};
    TFileController Controller;
    TScopedFileController Registry{Controller};
    std::shared_ptr<TPatientChangeNotifier> Notifier = TPatientChangeNotifier::Acquire();
    // Holds the ids passed to the clients in call order, so tests can check both how often and for
    // whom they were called.
    std::vector<int32_t> Calls;
};

} // namespace

TEST_F(PatientChangeNotifierTest, APatientIsLoadedOnlyOnceAClientRegisters)
{
    EXPECT_EQ(Controller.PatientNotifier(), Notifier.get());
    // An id of -1 stands for no patient, so it leaves nothing to load.
    Notifier->newPatient(-1);
    EXPECT_EQ(Notifier->InternetPatientId(), -1);
    EXPECT_FALSE(Notifier->UpdateRequired());

    // With no client registered the load is put off: the id is only marked as pending and no
    // request goes out.
    Notifier->newPatient(57);
    EXPECT_TRUE(Notifier->UpdateRequired());
    EXPECT_TRUE(F.Server.Server.Requests().empty());

    // Registering carries out the pending load before returning, which is why the callback result
    // and the request can be checked straight away.
    const auto first = Notifier->registerClient([this](int32_t id) { Calls.push_back(id); });
    EXPECT_EQ(Calls, std::vector<int32_t>{57});
    EXPECT_FALSE(Notifier->UpdateRequired());
    EXPECT_TRUE(Notifier->ValidDetails());
    // The two halves of the patient come from different places: the name from the local file, the
    // smoking habit from the scripted reply.
    EXPECT_EQ(Notifier->PersonalDetails().FirstName, QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(Notifier->AnonDetails().Smoking(), smkEx);
    ASSERT_EQ(F.Server.Server.Requests().size(), 1u);
    EXPECT_EQ(F.Server.Server.Requests()[0].IntParam(QStringLiteral("internetpatientid")), 57);

    // Nothing pending: a new client is called at once, alone.
    std::vector<int32_t> second;
    const auto other = Notifier->registerClient([&second](int32_t id) { second.push_back(id); });
    EXPECT_EQ(second, std::vector<int32_t>{57});
    EXPECT_EQ(Calls, std::vector<int32_t>{57});
    // This callback writes to the local vector second, so it must be removed before the test body
    // ends and the vector is gone.
    Notifier->unRegisterClient(other);
    Notifier->unRegisterClient(first);
}

TEST_F(PatientChangeNotifierTest, APatientMissingFromTheFileIsReportedOnceWithoutAServerCall)
{
    // Registration calls the client at once with the current id, which is still -1. That is the
    // first entry expected in Calls below.
    const auto token = Notifier->registerClient([this](int32_t id) { Calls.push_back(id); });
    Notifier->newPatient(999);
    EXPECT_EQ(F.Server.Boxes,
        QStringList{QStringLiteral(
            "Could not load details | Could not find this patient in the patient details file.")});
    // The local lookup fails before the server is asked. The client still hears about 999, so it
    // has to check ValidDetails before using the details.
    EXPECT_TRUE(F.Server.Server.Requests().empty());
    EXPECT_FALSE(Notifier->ValidDetails());
    EXPECT_EQ(Calls, (std::vector<int32_t>{-1, 999}));
    Notifier->unRegisterClient(token);
}

TEST_F(PatientChangeNotifierTest, SameCallbackRegisteredTwiceUnregistersIndependently)
{
    // Both registrations use the same callable, so only the returned token can tell them apart.
    const auto callback = [this](int32_t id) { Calls.push_back(id); };
    const auto first = Notifier->registerClient(callback);
    const auto second = Notifier->registerClient(callback);
    Notifier->unRegisterClient(second);
    // Registering has already called the callback, so the record is cleared to count the calls of
    // notifyClients alone.
    Calls.clear();
    Notifier->notifyClients();
    EXPECT_EQ(Calls.size(), 1u);
    EXPECT_EQ(MessageOf([&] { Notifier->unRegisterClient(second); }),
        QStringLiteral("TPatientChangeNotifier.UnregisterClient: This client is not in the list"));
    Notifier->unRegisterClient(first);
}

TEST_F(PatientChangeNotifierTest, ANameEditedInOneOpenRecordReachesThePatientsOtherWritableRecords)
{
    TSpirometryRecordContainer& edited = Open(1, false);
    TSpirometryRecordContainer& other = Open(2, false);
    TSpirometryRecordContainer& readOnly = Open(3, true);
    Controller.UpdateFiles();
    TInternetPersonalDetails current;
    current.InternetPatientId = 318;
    current.FirstName = QStringLiteral("Ann");
    TAnonymousPatientDetailsContainer anonymous;
    const auto token = Notifier->registerClient([this](int32_t id) { Calls.push_back(id); });
    // Passing the details along makes the patient current without loading, which the empty request
    // list at the end confirms.
    Notifier->newPatient(318, &current, &anonymous.Locked());
    Calls.clear();

    // Nothing is told to the notifier here. The setter alone has to spread the name before it
    // returns, and the clients hear of it once although several records are involved.
    edited.Editable().Demographic().SetFirstName(QStringLiteral("Anna"));

    EXPECT_EQ(other.Locked().Demographic().FirstName(), QStringLiteral("Anna"));
    EXPECT_EQ(readOnly.Locked().Demographic().FirstName(), QStringLiteral("Ann"));
    EXPECT_EQ(Notifier->PersonalDetails().FirstName, QStringLiteral("Anna"));
    EXPECT_EQ(Calls, std::vector<int32_t>{318});
    EXPECT_TRUE(F.Server.Server.Requests().empty());
    Notifier->unRegisterClient(token);
}

TEST_F(PatientChangeNotifierTest, APatientHeightSavedElsewhereReachesOnlyOpenRecordsWithoutOne)
{
    TSpirometryRecordContainer& without = Open(1, false);
    TSpirometryRecordContainer& with = Open(2, false);
    // Gives one record its own height, which must survive the patient's height arriving later.
    with.Editable().Demographic().SetHeight(1.65f);
    Controller.UpdateFiles();
    TInternetPersonalDetails current;
    current.InternetPatientId = 318;
    TAnonymousPatientDetailsContainer anonymous;
    const auto token = Notifier->registerClient([this](int32_t id) { Calls.push_back(id); });
    Notifier->newPatient(318, &current, &anonymous.Locked());

    // The audit details save the patient's height.
    current.PatientHeight = 1.75f;
    // A height only fills a gap: the record without one goes to 1.75, while the record at 1.65
    // keeps its value.
    Notifier->patientChanged(ipctAllDetailsWithData, &current, &anonymous.Locked());
    EXPECT_FLOAT_EQ(without.Locked().Demographic().Height(), 1.75f);
    EXPECT_FLOAT_EQ(with.Locked().Demographic().Height(), 1.65f);

    // Making the patient current again from its first open record keeps the height.
    Notifier->newPatient(318);
    // The open records now disagree, 1.75 in the first and 1.65 in the second, so this also shows
    // which of them the height is taken from.
    EXPECT_FLOAT_EQ(Notifier->PersonalDetails().PatientHeight, 1.75f);
    Notifier->unRegisterClient(token);
}

TEST_F(PatientChangeNotifierTest, ANotifierTakenAndDroppedByADialogLeavesTheSharedStateAlone)
{
    const auto token = Notifier->registerClient([this](int32_t id) { Calls.push_back(id); });
    Notifier->newPatient(57);
    {
        // Acquire returns the shared object, so leaving this scope gives up one reference and
        // Notifier keeps the object and its patient alive.
        const std::shared_ptr<TPatientChangeNotifier> dialog = TPatientChangeNotifier::Acquire();
        EXPECT_EQ(dialog.get(), Notifier.get());
        EXPECT_EQ(dialog->InternetPatientId(), 57);
    }
    EXPECT_EQ(Controller.PatientNotifier()->CurrentPatientId(), 57);
    EXPECT_TRUE(Notifier->ValidDetails());
    Notifier->unRegisterClient(token);
}
