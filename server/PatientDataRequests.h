#pragma once

#include "server/ServiceTarvoRequest.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace pugi {
class xml_document;
}

class TAnonymousPatientDetailsContainer;
class TInternetPersonalDetails;
class TInternetPersonalDetailsList;

// A server patient's anonymous clinical and audit details, and the audit
// data drawn from many records. Objects given to a request stay the caller's.

// "getPatientData" of the details' InternetPatientId. Resets the anonymous
// details, refuses details whose patient half is missing or failed its check
// and documents of a newer version, reads the patient, sets its
// DatabasePatientID, then joins the plain workplaces of the local file (the
// patient's audit workplace and the workplaces of its records in the list);
// an error joining them is reported and loading goes on.
class TCallOpenPatientAnonymousDetails : public TServiceTarvoRequest
{
public:
    TCallOpenPatientAnonymousDetails(TAnonymousPatientDetailsContainer& AnonymousDetails,
        const TInternetPersonalDetails& personaldetails,
        const TInternetPersonalDetailsList& personaldetailslist);

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    void freeRequestVariables() override;
    QString failureCaption() const override
    {
        return QStringLiteral("Failed to load clinical / audit details");
    }
    QString successCaption() const override
    {
        return QStringLiteral("Loaded Clinical / Audit details successfully");
    }

protected:
    TCallOpenPatientAnonymousDetails(
        TAnonymousPatientDetailsContainer& AnonymousDetails, const TInternetPersonalDetails& personaldetails);
    bool ProcessWithList(const TInternetPersonalDetailsList& personaldetailslist,
        const IProcessUserMessagePtr& UserMessageProcessor);

    QByteArray FAnonymousDetailsStream;
    TAnonymousPatientDetailsContainer& FAnonymousDetails;
    const TInternetPersonalDetails& FPersonalDetails;
    const TInternetPersonalDetailsList* FPersonalDetailsList = nullptr;
};

// The same with the record entries of the configured personal-details file,
// loaded for the call; fails when they cannot be read.
class TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails : public TCallOpenPatientAnonymousDetails
{
public:
    TCallOpenPatientAnonymousDetailsAndCreatePersonalDetails(
        TAnonymousPatientDetailsContainer& AnonymousDetails, const TInternetPersonalDetails& personaldetails);

    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
};

// "setPatientDataUnEncrypted" of the details (AnonymisedDetailsDocument) under
// their DatabasePatientID. On success both objects take the server patient id
// and the personal details are merged into the configured file.
class TCallSavePatientAnonymousDetails : public TServiceTarvoRequest
{
public:
    TCallSavePatientAnonymousDetails(
        TAnonymousPatientDetailsContainer& AnonymousDetails, TInternetPersonalDetails& personaldetails);

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    QString failureCaption() const override
    {
        return QStringLiteral("Failed to save clinical / audit details");
    }
    QString successCaption() const override
    {
        return QStringLiteral("Saved Clinical / Audit details successfully");
    }

private:
    TAnonymousPatientDetailsContainer& FAnonymousDetails;
    TInternetPersonalDetails& FPersonalDetails;
    int32_t FReturnedInternetPatientId = -1;
};

// "getAuditData" for the server record and patient ids (two "integers"
// arrays, in list order); a successful reply replaces the audit document.
class TCallGetAuditDetails : public TServiceTarvoRequest
{
public:
    TCallGetAuditDetails(const QList<int32_t>& internetrecordids, const QList<int32_t>& internetpatientids,
        pugi::xml_document& auditdata);

    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
    // Raises EInvalidXML when the data are not a well-formed document.
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    void freeRequestVariables() override;
    QString failureCaption() const override
    {
        return QStringLiteral("Failed to get anonymous audit details");
    }
    QString successCaption() const override
    {
        return QStringLiteral("Anonymous audit details retrieved successfully");
    }

private:
    QList<int32_t> FInternetRecordIds;
    QList<int32_t> FInternetPatientIds;
    pugi::xml_document& FAuditData;
    QByteArray FAuditDataStream;
};
