#pragma once

#include "server/AsyncProxy.h"
#include "server/ServerTypes.h"

// The asynchronous proxy of "servicetarvo": an Invoke_ method per operation
// takes its in-parameters and sends the request; a Retrieve_ method per
// operation with a reply answers "Result" and hands back the outs in the
// definition's order ("messageforuser" among them, in its place).
class Tservicetarvo_AsyncProxy : public TServerAsyncProxy
{
public:
    using TServerAsyncProxy::TServerAsyncProxy;

    void Invoke_SaveSerialSpirometryRecordUnEncrypted(const QByteArray& kxf);
    void Invoke_saveserialspirometryrecord(const QByteArray& kxf);
    void Invoke_searchbycurrentuser();
    void Invoke_getspirometryrecord(int32_t recordid);
    void Invoke_getpatientslastspirometryrecord(int32_t internetpatientid);
    void Invoke_backupPersonalDetailsFile(const QString& description, const QByteArray& mangledfile);
    void Invoke_restorePersonalDetailsFile(int32_t backupid);
    void Invoke_listPersonalDetailsFileBackupsForUser();
    void Invoke_getPatientData(int32_t internetpatientid);
    void Invoke_setPatientData(int32_t internetpatientid, const QByteArray& patientdata);
    void Invoke_setPatientDataUnEncrypted(int32_t internetpatientid, const QByteArray& patientdata);
    void Invoke_getusers();
    void Invoke_searchbyuser(int32_t userid);
    void Invoke_searchbynegativegoldstandard(int32_t restdaysrequired);
    void Invoke_searchbypositivegoldstandard();
    void Invoke_searchbyagent(const QString& agent);
    void Invoke_quit();
    void Invoke_getAuditData(const integers& internetrecordids, const integers& internetpatientids);

    bool Retrieve_SaveSerialSpirometryRecordUnEncrypted(
        ttarvosays& messageforuser, int32_t& replacedrecordid, int32_t& replacedinternetpatientid);
    bool Retrieve_saveserialspirometryrecord(
        ttarvosays& messageforuser, int32_t& replacedrecordid, int32_t& replacedinternetpatientid);
    bool Retrieve_searchbycurrentuser(ttarvoopenfiles& records, ttarvosays& messageforuser);
    bool Retrieve_getspirometryrecord(QByteArray& kxf, ttarvosays& messageforuser);
    bool Retrieve_getpatientslastspirometryrecord(QByteArray& kxf, ttarvosays& messageforuser);
    bool Retrieve_backupPersonalDetailsFile(ttarvosays& messageforuser);
    bool Retrieve_restorePersonalDetailsFile(QByteArray& mangledfile, ttarvosays& messageforuser);
    bool Retrieve_listPersonalDetailsFileBackupsForUser(
        ttarvopersonaldetailsfilebackups& backups, ttarvosays& messageforuser);
    bool Retrieve_getPatientData(QByteArray& patientdata, ttarvosays& messageforuser);
    bool Retrieve_setPatientData(ttarvosays& messageforuser, int32_t& returnedinternetpatientid);
    bool Retrieve_setPatientDataUnEncrypted(ttarvosays& messageforuser, int32_t& returnedinternetpatientid);
    bool Retrieve_getusers(ttarvouseractivities& users, ttarvosays& messageforuser);
    bool Retrieve_searchbyuser(ttarvoopenfiles& records, ttarvosays& messageforuser);
    bool Retrieve_searchbynegativegoldstandard(ttarvoopenfiles& records, ttarvosays& messageforuser);
    bool Retrieve_searchbypositivegoldstandard(ttarvoopenfiles& records, ttarvosays& messageforuser);
    bool Retrieve_searchbyagent(ttarvoopenfiles& records, ttarvosays& messageforuser);
    bool Retrieve_getAuditData(ttarvosays& messageforuser, QByteArray& auditdata);
};

struct Coservicetarvo_Async
{
    // A new proxy bound to the format and channel; raises ENoServerAddress when one is missing.
    static std::shared_ptr<Tservicetarvo_AsyncProxy> Create(
        std::shared_ptr<IMessageFormat> format, std::shared_ptr<THttpChannel> channel);
};

// The proxy a request of "servicetarvo" was handed; raises Exception when it
// is a proxy of another service.
Tservicetarvo_AsyncProxy& TarvoProxy(TServerAsyncProxy& proxy);
