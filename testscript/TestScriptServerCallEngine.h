#pragma once

#include "record/SpirometryRecord.h"
#include "server/AnonymousPatientDetails.h"
#include "server/InternetPersonalDetails.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsXml.h"
#include "testscript/TestScriptServerCalls.h"

#include <memory>

class ITarvoServerCreateProxy;
class ITarvoServerProcessMessage;

// Sends the requests of a test script to the record server: each line's
// request through the proxy of its service, in its message format with that
// format's channel (the service locator's pair; without a server address
// every call fails with "Unexpected Error"), run by the call engine with no
// owner form. What the requests fill and send stays here from line to line
// of one run: the record opened and saved, the patient's latest record, the
// audit details, the personal details (their hash checks passed and both
// halves present), the personal-details list and the document backed up.
class TServerTestScriptCallEngine : public ITestScriptCallEngine
{
public:
    TServerTestScriptCallEngine();
    ~TServerTestScriptCallEngine() override;

    bool CallMessage(TTestScriptMessageFormat format, TTestScriptServiceProxy proxy,
        const TTestScriptServerCall& call, pugi::xml_document& auditData,
        IProcessUserMessage& results) override;

private:
    std::shared_ptr<ITarvoServerProcessMessage> CreateRequest(
        const TTestScriptServerCall& call, pugi::xml_document& auditData);

    TInternetPersonalDetailsForTesting FPersonalDetails;
    TSpirometryRecordContainer FSpirometryRecord;
    TSpirometryRecordContainer FPatientsLastSpirometryRecord;
    TAnonymousPatientDetailsContainer FAuditRecord;
    TInternetPersonalDetailsList FPersonalDetailsList;
    TPersonalDetailsXml FPersonalDetailsXMLToBackup;
};
