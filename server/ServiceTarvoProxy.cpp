/*
 * Maps typed C++ calls of the record service onto the base class's generic Invoke and
 * RetrieveInto, which work with operation names and value lists. Data goes out as a list whose
 * order must be that of the definition's in-parameters, and comes back through references listed
 * in the order of its out-parameters. An Invoke_ method and the Retrieve_ method of the same name
 * form a pair around one request. TarvoProxy gets from a base-class reference back to this type,
 * so that code handed a general proxy can call these methods.
 */
#include "server/ServiceTarvoProxy.h"

#include "foundation/core/Exceptions.h"

namespace {

// Has to match the definition's service name to the letter, since FindOperation compares exact
// case.
const QString Service = QStringLiteral("servicetarvo");

} // namespace

void Tservicetarvo_AsyncProxy::Invoke_SaveSerialSpirometryRecordUnEncrypted(const QByteArray& kxf)
{
    // The operation names follow no single casing: this one is mixed while
    // saveserialspirometryrecord is all lower case. Each must stay as the definition spells it.
    Invoke(Service, QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), {kxf});
}

void Tservicetarvo_AsyncProxy::Invoke_saveserialspirometryrecord(const QByteArray& kxf)
{
    Invoke(Service, QStringLiteral("saveserialspirometryrecord"), {kxf});
}

void Tservicetarvo_AsyncProxy::Invoke_searchbycurrentuser()
{
    // The empty list stands for an operation without in-parameters; which user is meant is not
    // among the values passed.
    Invoke(Service, QStringLiteral("searchbycurrentuser"), {});
}

void Tservicetarvo_AsyncProxy::Invoke_getspirometryrecord(int32_t recordid)
{
    // The C++ type of the argument decides which kind of value is sent, so an int32_t goes out as
    // an integer.
    Invoke(Service, QStringLiteral("getspirometryrecord"), {recordid});
}

void Tservicetarvo_AsyncProxy::Invoke_getpatientslastspirometryrecord(int32_t internetpatientid)
{
    Invoke(Service, QStringLiteral("getpatientslastspirometryrecord"), {internetpatientid});
}

void Tservicetarvo_AsyncProxy::Invoke_backupPersonalDetailsFile(
    const QString& description, const QByteArray& mangledfile)
{
    // Values meet their parameters by position, the description first and the file second.
    Invoke(Service, QStringLiteral("backupPersonalDetailsFile"), {description, mangledfile});
}

void Tservicetarvo_AsyncProxy::Invoke_restorePersonalDetailsFile(int32_t backupid)
{
    Invoke(Service, QStringLiteral("restorePersonalDetailsFile"), {backupid});
}

void Tservicetarvo_AsyncProxy::Invoke_listPersonalDetailsFileBackupsForUser()
{
    Invoke(Service, QStringLiteral("listPersonalDetailsFileBackupsForUser"), {});
}

void Tservicetarvo_AsyncProxy::Invoke_getPatientData(int32_t internetpatientid)
{
    Invoke(Service, QStringLiteral("getPatientData"), {internetpatientid});
}

void Tservicetarvo_AsyncProxy::Invoke_setPatientData(int32_t internetpatientid, const QByteArray& patientdata)
{
    // In a SOAP message a null patientdata and an empty one differ: null is written as a nil
    // element, while an empty array that is not null becomes an element without text.
    Invoke(Service, QStringLiteral("setPatientData"), {internetpatientid, patientdata});
}

void Tservicetarvo_AsyncProxy::Invoke_setPatientDataUnEncrypted(
    int32_t internetpatientid, const QByteArray& patientdata)
{
    Invoke(Service, QStringLiteral("setPatientDataUnEncrypted"), {internetpatientid, patientdata});
}

void Tservicetarvo_AsyncProxy::Invoke_getusers()
{
    Invoke(Service, QStringLiteral("getusers"), {});
}

void Tservicetarvo_AsyncProxy::Invoke_searchbyuser(int32_t userid)
{
    Invoke(Service, QStringLiteral("searchbyuser"), {userid});
}

void Tservicetarvo_AsyncProxy::Invoke_searchbynegativegoldstandard(int32_t restdaysrequired)
{
    Invoke(Service, QStringLiteral("searchbynegativegoldstandard"), {restdaysrequired});
}

void Tservicetarvo_AsyncProxy::Invoke_searchbypositivegoldstandard()
{
    Invoke(Service, QStringLiteral("searchbypositivegoldstandard"), {});
}

void Tservicetarvo_AsyncProxy::Invoke_searchbyagent(const QString& agent)
{
    Invoke(Service, QStringLiteral("searchbyagent"), {agent});
}

void Tservicetarvo_AsyncProxy::Invoke_quit()
{
    // One-way like "logout": no reply is read, so there is no Retrieve_quit.
    Invoke(Service, QStringLiteral("quit"), {});
}

void Tservicetarvo_AsyncProxy::Invoke_getAuditData(
    const integers& internetrecordids, const integers& internetpatientids)
{
    // Both lists have the same type, so the compiler would not notice a swap; the record ids go
    // first.
    Invoke(Service, QStringLiteral("getAuditData"), {internetrecordids, internetpatientids});
}

bool Tservicetarvo_AsyncProxy::Retrieve_SaveSerialSpirometryRecordUnEncrypted(
    ttarvosays& messageforuser, int32_t& replacedrecordid, int32_t& replacedinternetpatientid)
{
    return RetrieveInto<bool>(Service, QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"),
        messageforuser, replacedrecordid, replacedinternetpatientid);
}

bool Tservicetarvo_AsyncProxy::Retrieve_saveserialspirometryrecord(
    ttarvosays& messageforuser, int32_t& replacedrecordid, int32_t& replacedinternetpatientid)
{
    // The two ids share a type and are told apart by position alone. The synchronous proxy reads
    // the same operation by index: message 0, record id 1, patient id 2.
    return RetrieveInto<bool>(Service, QStringLiteral("saveserialspirometryrecord"), messageforuser,
        replacedrecordid, replacedinternetpatientid);
}

bool Tservicetarvo_AsyncProxy::Retrieve_searchbycurrentuser(
    ttarvoopenfiles& records, ttarvosays& messageforuser)
{
    // The data comes before the message here, unlike in the save operations, where the message
    // leads.
    return RetrieveInto<bool>(Service, QStringLiteral("searchbycurrentuser"), records, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_getspirometryrecord(QByteArray& kxf, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(Service, QStringLiteral("getspirometryrecord"), kxf, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_getpatientslastspirometryrecord(
    QByteArray& kxf, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(
        Service, QStringLiteral("getpatientslastspirometryrecord"), kxf, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_backupPersonalDetailsFile(ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(Service, QStringLiteral("backupPersonalDetailsFile"), messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_restorePersonalDetailsFile(
    QByteArray& mangledfile, ttarvosays& messageforuser)
{
    // From a SOAP reply, mangledfile comes back null when the element is marked nil, and empty but
    // not null when the element is there without text.
    return RetrieveInto<bool>(
        Service, QStringLiteral("restorePersonalDetailsFile"), mangledfile, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_listPersonalDetailsFileBackupsForUser(
    ttarvopersonaldetailsfilebackups& backups, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(
        Service, QStringLiteral("listPersonalDetailsFileBackupsForUser"), backups, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_getPatientData(QByteArray& patientdata, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(Service, QStringLiteral("getPatientData"), patientdata, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_setPatientData(
    ttarvosays& messageforuser, int32_t& returnedinternetpatientid)
{
    // The message precedes the id, as in the save operations; the id is that of the patient only,
    // with no record id beside it.
    return RetrieveInto<bool>(
        Service, QStringLiteral("setPatientData"), messageforuser, returnedinternetpatientid);
}

bool Tservicetarvo_AsyncProxy::Retrieve_setPatientDataUnEncrypted(
    ttarvosays& messageforuser, int32_t& returnedinternetpatientid)
{
    return RetrieveInto<bool>(
        Service, QStringLiteral("setPatientDataUnEncrypted"), messageforuser, returnedinternetpatientid);
}

bool Tservicetarvo_AsyncProxy::Retrieve_getusers(ttarvouseractivities& users, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(Service, QStringLiteral("getusers"), users, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_searchbyuser(ttarvoopenfiles& records, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(Service, QStringLiteral("searchbyuser"), records, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_searchbynegativegoldstandard(
    ttarvoopenfiles& records, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(
        Service, QStringLiteral("searchbynegativegoldstandard"), records, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_searchbypositivegoldstandard(
    ttarvoopenfiles& records, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(
        Service, QStringLiteral("searchbypositivegoldstandard"), records, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_searchbyagent(ttarvoopenfiles& records, ttarvosays& messageforuser)
{
    return RetrieveInto<bool>(Service, QStringLiteral("searchbyagent"), records, messageforuser);
}

bool Tservicetarvo_AsyncProxy::Retrieve_getAuditData(ttarvosays& messageforuser, QByteArray& auditdata)
{
    // The message comes first and the data second, the reverse of getPatientData.
    return RetrieveInto<bool>(Service, QStringLiteral("getAuditData"), messageforuser, auditdata);
}

std::shared_ptr<Tservicetarvo_AsyncProxy> Coservicetarvo_Async::Create(
    std::shared_ptr<IMessageFormat> format, std::shared_ptr<THttpChannel> channel)
{
    // Both pointers are moved on into the proxy's constructor, which takes the format before the
    // channel.
    return std::make_shared<Tservicetarvo_AsyncProxy>(std::move(format), std::move(channel));
}

Tservicetarvo_AsyncProxy& TarvoProxy(TServerAsyncProxy& proxy)
{
    // The pointer form of the cast gives null on a mismatch, where the reference form would throw
    // std::bad_cast; that leaves room for the program's own Exception.
    auto* tarvo = dynamic_cast<Tservicetarvo_AsyncProxy*>(&proxy);
    if (!tarvo)
        throw Exception(QStringLiteral("The proxy given is not one of the record service"));
    // The same object under its own type: ownership stays with the caller, and the reference is
    // good for as long as the proxy lives.
    return *tarvo;
}
