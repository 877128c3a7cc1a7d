/*
 * Casts the child to the server-patient window type; patientId stays untouched when it is another
 * type or null.
 */
#include "app/InternetPatientWindow.h"

#include "windows/server/CurrentInternetPatientMDI.h"

bool IsInternetPatientWindow(TVaskMDIChild* child, int32_t& patientId)
{
    auto* window = qobject_cast<TfCurrentSerialSpirometryInternetPatientMDI*>(child);
    if (window)
        patientId = window->InternetPatientId();
    return window != nullptr;
}
