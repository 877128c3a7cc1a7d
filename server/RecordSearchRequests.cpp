/*
 * Runs record searches on the server and hands what they find to a transferrer. Each derived
 * request picks the search and sends its parameter, if it has one, then retrieves the reply into
 * the FRecords it inherits. TCallSearchRecords does the rest for all of them: processRequest
 * passes FRecords on and freeRequestVariables empties it. The Invoke_ and Retrieve_ calls of a
 * class must name the same search, because the reply is read by the method that belongs to it.
 */
#include "server/RecordSearchRequests.h"

#include "server/ServiceTarvoProxy.h"

#include <utility>

// The request shares ownership, so the transferrer lives at least as long as the request. It must
// not be null, as processRequest uses it unchecked.
TCallSearchRecords::TCallSearchRecords(std::shared_ptr<ITransferTTarvoOpenFiles> transferrer)
    : ftransferrer(std::move(transferrer))
{ }

bool TCallSearchRecords::processRequest(const IProcessUserMessagePtr& UserMessageProcessor)
{
    // An empty result is handed on as well, and the request reports success without asking the
    // transferrer for an outcome.
    ftransferrer->TransferRecords(FRecords, UserMessageProcessor);
    return true;
}

void TCallSearchRecords::freeRequestVariables()
{
    // Must not run before processRequest, which would then hand on an empty list.
    TTarvoServerProcessMessage::freeRequestVariables();
    FRecords.Clear();
}

bool TCallListRecordsByCurrentUser::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_searchbycurrentuser();
    return true;
}

bool TCallListRecordsByCurrentUser::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy).Retrieve_searchbycurrentuser(FRecords, NewUserMessage());
}

TCallListRecordsByUser::TCallListRecordsByUser(
    std::shared_ptr<ITransferTTarvoOpenFiles> transferrer, int32_t userid)
    : TCallSearchRecords(std::move(transferrer))
    , FUserId(userid)
{ }

bool TCallListRecordsByUser::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_searchbyuser(FUserId);
    return true;
}

bool TCallListRecordsByUser::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy).Retrieve_searchbyuser(FRecords, NewUserMessage());
}

bool TCallListRecordsByPositiveGoldStandard::invokeRequest(
    const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_searchbypositivegoldstandard();
    return true;
}

bool TCallListRecordsByPositiveGoldStandard::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy).Retrieve_searchbypositivegoldstandard(FRecords, NewUserMessage());
}

TCallListRecordsByNegativeGoldStandard::TCallListRecordsByNegativeGoldStandard(
    std::shared_ptr<ITransferTTarvoOpenFiles> transferrer, int32_t RestDaysRequired)
    : TCallSearchRecords(std::move(transferrer))
    , FRestDaysRequired(RestDaysRequired)
{ }

bool TCallListRecordsByNegativeGoldStandard::invokeRequest(
    const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    // The number of days goes out as the caller gave it; no range is checked on this side.
    TarvoProxy(proxy).Invoke_searchbynegativegoldstandard(FRestDaysRequired);
    return true;
}

bool TCallListRecordsByNegativeGoldStandard::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy).Retrieve_searchbynegativegoldstandard(FRecords, NewUserMessage());
}

TCallListRecordsByAgent::TCallListRecordsByAgent(
    std::shared_ptr<ITransferTTarvoOpenFiles> transferrer, const QString& agent)
    : TCallSearchRecords(std::move(transferrer))
    , FAgent(agent)
{ }

bool TCallListRecordsByAgent::invokeRequest(const IProcessUserMessagePtr&, TServerAsyncProxy& proxy)
{
    TarvoProxy(proxy).Invoke_searchbyagent(FAgent);
    return true;
}

bool TCallListRecordsByAgent::retrieveRequest(TServerAsyncProxy& returnedproxy)
{
    return TarvoProxy(returnedproxy).Retrieve_searchbyagent(FRecords, NewUserMessage());
}
