#include "app/AuditReportWindows.h"

#include "app/ChildWindowOpening.h"
#include "windows/server/TolvanReportPatient.h"
#include "windows/server/TolvanReportUser.h"

void OpenAuditPatientReport(TMainForm& form)
{
    OpenChildWindow<TfTolvanReportPatient>(form, [] { return new TfTolvanReportPatient(); });
}

void OpenAuditCenterReport(TMainForm& form)
{
    OpenChildWindow<TfTolvanReportUser>(form, [] { return new TfTolvanReportUser(); });
}
