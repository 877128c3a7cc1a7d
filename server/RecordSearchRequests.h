#pragma once

#include "server/ServiceTarvoRequest.h"

#include <QString>

#include <cstdint>
#include <memory>

// The five searches of the records the server holds. Each hands the records
// found to a sink (ITransferTTarvoOpenFiles) and succeeds.

// Takes the records of a search. The array stays the request's and is emptied
// after the call: a sink copies what it keeps.
class ITransferTTarvoOpenFiles
{
public:
    virtual ~ITransferTTarvoOpenFiles() = default;
    virtual void TransferRecords(
        const ttarvoopenfiles& FRecords, const IProcessUserMessagePtr& UserMessageProcessor) = 0;
};

// Ignores the records.
class TTransferTTarvoOpenFilesDoNothing : public ITransferTTarvoOpenFiles
{
public:
    void TransferRecords(const ttarvoopenfiles&, const IProcessUserMessagePtr&) override { }
};

class TCallSearchRecords : public TServiceTarvoRequest
{
public:
    explicit TCallSearchRecords(std::shared_ptr<ITransferTTarvoOpenFiles> transferrer);

    // Hands the records found to the sink.
    bool processRequest(const IProcessUserMessagePtr& UserMessageProcessor) override;
    void freeRequestVariables() override;
    QString failureCaption() const override { return QStringLiteral("Could not search for records"); }
    QString successCaption() const override { return QStringLiteral("Records searched successfully"); }

protected:
    ttarvoopenfiles FRecords;
    std::shared_ptr<ITransferTTarvoOpenFiles> ftransferrer;
};

// "searchbycurrentuser": the records of the user logged on.
class TCallListRecordsByCurrentUser : public TCallSearchRecords
{
public:
    using TCallSearchRecords::TCallSearchRecords;
    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
};

// "searchbyuser": the records of one user of the server.
class TCallListRecordsByUser : public TCallSearchRecords
{
public:
    TCallListRecordsByUser(std::shared_ptr<ITransferTTarvoOpenFiles> transferrer, int32_t userid);
    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;

private:
    int32_t FUserId;
};

// "searchbypositivegoldstandard".
class TCallListRecordsByPositiveGoldStandard : public TCallSearchRecords
{
public:
    using TCallSearchRecords::TCallSearchRecords;
    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;
};

// "searchbynegativegoldstandard" with the rest days required.
class TCallListRecordsByNegativeGoldStandard : public TCallSearchRecords
{
public:
    TCallListRecordsByNegativeGoldStandard(
        std::shared_ptr<ITransferTTarvoOpenFiles> transferrer, int32_t RestDaysRequired);
    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;

private:
    int32_t FRestDaysRequired;
};

// "searchbyagent": the records naming the agent.
class TCallListRecordsByAgent : public TCallSearchRecords
{
public:
    TCallListRecordsByAgent(std::shared_ptr<ITransferTTarvoOpenFiles> transferrer, const QString& agent);
    bool invokeRequest(const IProcessUserMessagePtr& UserMessageProcessor, TServerAsyncProxy& proxy) override;
    bool retrieveRequest(TServerAsyncProxy& returnedproxy) override;

private:
    QString FAgent;
};
