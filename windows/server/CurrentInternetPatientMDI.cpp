/*
 * Registers a window with the shared patient notifier and sorts each notice by comparing its id
 * with the stored one.
 */
#include "windows/server/CurrentInternetPatientMDI.h"

TfCurrentSerialSpirometryInternetPatientMDI::TfCurrentSerialSpirometryInternetPatientMDI(QWidget* parent)
    : TVaskMDIChild(parent)
    , FPatientChanges(TPatientChangeNotifier::Acquire())
{
    FToken = FPatientChanges->registerClient([this](int32_t id) { InternetPatientChanged(id); });
}

TfCurrentSerialSpirometryInternetPatientMDI::~TfCurrentSerialSpirometryInternetPatientMDI()
{
    FPatientChanges->unRegisterClient(FToken);
}

void TfCurrentSerialSpirometryInternetPatientMDI::InternetPatientChanged(int32_t internetPatientId)
{
    if (internetPatientId == FInternetPatientId)
        OurPatientChanged();
    else {
        // Stored before the call, so NewPatient already sees the new patient through
        // InternetPatientId.
        FInternetPatientId = internetPatientId;
        NewPatient();
    }
}
