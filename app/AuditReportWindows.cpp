/*
 * Opens the two audit report windows through OpenChildWindow, which runs the creating lambda only
 * when no window of that class exists.
 */
#include "app/AuditReportWindows.h"

#include "app/ChildWindowOpening.h"
#include "windows/server/TolvanReportPatient.h"
#include "windows/server/TolvanReportUser.h"

void OpenAuditPatientReport(IMainWindow& form)
{
    OpenChildWindow<TfTolvanReportPatient>(form, [] { return new TfTolvanReportPatient(); });
}

void OpenAuditCenterReport(IMainWindow& form)
{
    OpenChildWindow<TfTolvanReportUser>(form, [] { return new TfTolvanReportUser(); });
}
