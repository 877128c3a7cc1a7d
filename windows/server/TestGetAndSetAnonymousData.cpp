/*
 * Makes a round trip with the anonymous details of each listed patient: FirstStep gets them from
 * the server into fanon, and SecondStep sends the same object back. The base class calls the
 * steps, and both find their patient through EntryIndex(). As fanon holds one patient's details at
 * a time, a save is only right directly after a successful get for the same patient. For that
 * reason FirstStep moves FIndex on by itself when the get fails.
 */
#include "windows/server/TestGetAndSetAnonymousData.h"

#include "foundation/core/UserMessageStoreInMemory.h"
#include "foundation/ui/MainWindowHooks.h"
#include "server/AnonymousPatientDetails.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PatientDataRequests.h"
#include "server/PersonalDetailsFiles.h"
#include "session/SessionDialogs.h"

#include <QApplication>
#include <QTreeWidgetItem>

#include <exception>

Tftestgetandsetanonymousdata::Tftestgetandsetanonymousdata(QWidget* parent)
    : TTwoStepTestBatch(parent)
    , fanon(std::make_unique<TAnonymousPatientDetailsContainer>())
{
    setWindowTitle(QStringLiteral("Test Open And Save Anonymous Details"));
}

// Defined here because the header only forward-declares TAnonymousPatientDetailsContainer, and the
// unique_ptr member needs the full type to delete it.
Tftestgetandsetanonymousdata::~Tftestgetandsetanonymousdata() = default;

std::unique_ptr<TInternetPersonalDetailsList> Tftestgetandsetanonymousdata::LoadEntries()
{
    return LoadPersonalDetailsPatients(PopupUserMessages().get());
}

void Tftestgetandsetanonymousdata::FirstStep()
{
    const TInternetPersonalDetails& patient = *fpersonaldetails->getByIndex(EntryIndex());
    // Built outside the try block so that the handler can name its node too. Patient id 12 gives
    // "12 " followed by the description.
    const QString name = QString::number(patient.InternetPatientId) + u' ' + patient.DescribePatient();
    try {
        const auto messages = ResultsStore();
        const bool loaded = CallServer(
            std::make_shared<TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails>(*fanon, patient),
            messages, QApplication::activeWindow());
        // Each step counts by itself: a patient whose details are both got and saved adds 2 to
        // FCompleted.
        if (loaded)
            ++FCompleted;
        AddResult(loaded, name, *messages);
        if (!loaded) {
            fpaused = true;
            // Nothing was got, so there is nothing to save.
            ++FIndex;
        }
    } catch (const std::exception& error) {
        QTreeWidgetItem* node = AddFailure(name);
        AddLines(QStringLiteral("Unexpected error when getting these anonymous patient details: ")
                + QString::fromUtf8(error.what()),
            node);
        // Treated like a get that returned false: the run pauses and the save is passed over, so
        // details left in fanon from an earlier patient are not sent under this one.
        fpaused = true;
        ++FIndex;
    }
}

void Tftestgetandsetanonymousdata::SecondStep()
{
    TInternetPersonalDetails& patient = *fpersonaldetails->getByIndex(EntryIndex());
    const QString name = QString::number(patient.InternetPatientId) + u' ' + patient.DescribePatient();
    try {
        const auto messages = ResultsStore();
        const bool saved = CallServer(std::make_shared<TCallSavePatientAnonymousDetails>(*fanon, patient),
            messages, QApplication::activeWindow());
        // A failed save pauses the run but leaves FIndex alone, unlike a failed get: this is the
        // patient's last step, so there is nothing to pass over.
        if (saved)
            ++FCompleted;
        else
            fpaused = true;
        AddResult(saved, name, *messages);
    } catch (const std::exception& error) {
        QTreeWidgetItem* node = AddFailure(name);
        AddLines(QStringLiteral("Unexpected error when saving these anonymous patient details: ")
                + QString::fromUtf8(error.what()),
            node);
        fpaused = true;
    }
}

void ShowTestOpenAndSaveAnonymousDetails()
{
    ShowAsChildWindow(new Tftestgetandsetanonymousdata());
}
