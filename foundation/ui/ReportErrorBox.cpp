/*
 * Registers a callback that turns each message from the report engine into a message box.
 */
#include "foundation/ui/ReportErrorBox.h"

#include "foundation/report/ReportDrawer.h"
#include "foundation/ui/ApplicationMessageBox.h"

void InstallReportErrorBox()
{
    setReportErrorNotifier([](const QString& message) { ShowMessageBox(message, MB_OK | MB_ICONERROR); });
}
