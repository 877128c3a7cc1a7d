#pragma once

#include "testscript/TestScriptServerCalls.h"

#include <QByteArray>

#include <pugixml.hpp>

#include <vector>

// A call engine that sends nothing: it keeps each request it is given,
// reports one message and answers the outcome the test chose. A successful
// GetAuditDetails loads AuditReply as the server's audit data.
class TFakeCallEngine : public ITestScriptCallEngine
{
public:
    struct TCall
    {
        TTestScriptMessageFormat Format;
        TTestScriptServiceProxy Proxy;
        TTestScriptServerCall Call;
    };

    bool CallMessage(TTestScriptMessageFormat format, TTestScriptServiceProxy proxy,
        const TTestScriptServerCall& call, pugi::xml_document& auditData,
        IProcessUserMessage& results) override
    {
        Calls.push_back({format, proxy, call});
        results.processUserMessage(QStringLiteral("Fake engine"), QStringLiteral("request sent"), QString());
        if (Succeed && call.Request == TTestScriptRequest::GetAuditDetails)
            auditData.load_buffer(AuditReply.constData(), AuditReply.size());
        return Succeed;
    }

    bool Succeed = true;
    QByteArray AuditReply;
    std::vector<TCall> Calls;
};
