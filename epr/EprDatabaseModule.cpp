/*
 * Opens the two database connections, reads the lookup tables and the configuration over the EPR
 * one, and answers from those, from new queries or from the stored procedures. CreateForm gives
 * all its callers the same cached module. The query lent out by qTemp runs on the EPR connection,
 * so the methods here that replace or reopen that connection drop it first.
 */
#include "epr/EprDatabaseModule.h"

#include "analysis/CalculateTarvo2bScore.h"
#include "epr/DatasetRoutines.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/SecretStore.h"

#include <QCoreApplication>

namespace {

struct TCachedModule
{
    std::unique_ptr<TdmEPR> Module;
};

TCachedModule& Cache()
{
    static TCachedModule cache;
    return cache;
}

QString LoginName(const char* setting)
{
    return ProgramInformation().LoadString(
        QString::fromLatin1(EPRSettingsPath), QString::fromLatin1(setting), QString());
}

// Connects with the login of the settings and the secret store; the password
// is read here and not kept.
void ConnectWithLogin(TEprConnection& connection, const char* loginSetting, const char* passwordSecret)
{
    const QString loginName = LoginName(loginSetting);
    QString password;
    // Without a login name the secret store is not asked; a login name whose secret is missing
    // goes on with an empty password.
    if (!loginName.isEmpty())
        password = ReadSecret(QString::fromLatin1(passwordSecret)).value_or(QString());
    connection.Connect(loginName, password);
}

} // namespace

// The module goes with the application, while the database drivers are still loaded.
void FreeEprModule()
{
    // Leaves the cache empty, so the post routine finds nothing to free after an earlier call.
    Cache().Module.reset();
}

// FLookupTables points at members of this same object, which stays valid because the module cannot
// be copied. The procedures get functions that fetch a database when called, not handles taken
// now.
TdmEPR::TdmEPR()
    : FProcedures(std::make_unique<TEprCallProcedures>(
        [this] { return EPRDatabase(); }, [this] { return DemographicDatabase(); }))
    , FLookupTables{&dsAgentsConstrain, &dsNegGS, &dsConfound, &dsPosGS, &dsTreatmentsConstrain,
          &dsDevSetsConstrain, &dsCompany, &dsExposure, &dsMeter, &dsRace, &dsJobsConstrain}
{ }

TdmEPR::~TdmEPR()
{
    // Every query goes before the connections it runs on.
    FqTemp.reset();
}

TdmEPR* TdmEPR::CreateForm()
{
    TCachedModule& cache = Cache();
    if (!cache.Module) {
        cache.Module = std::make_unique<TdmEPR>();
        qAddPostRoutine(FreeEprModule);
    }
    return cache.Module.get();
}

void TdmEPR::SetEPRConnectionString(const QString& connectionString)
{
    FqTemp.reset();
    cEPR.SetConnectionString(connectionString);
}

void TdmEPR::SetDemographicConnectionString(const QString& connectionString)
{
    cDemographic.SetConnectionString(connectionString);
}

void TdmEPR::OpenAllEPR()
{
    FqTemp.reset();
    ConnectWithLogin(cEPR, EPRLoginNameSetting, EPRPasswordSecret);
    const QSqlDatabase database = EPRDatabase();
    for (TEprLookupTable* table : FLookupTables)
        table->Open(database);
    dsConfiguration.Open(database);
}

void TdmEPR::ReopenEPR()
{
    // The query has to go before Close; the reset inside OpenAllEPR would come too late.
    FqTemp.reset();
    cEPR.Close();
    OpenAllEPR();
}

void TdmEPR::OpenAllDemographic()
{
    ConnectWithLogin(cDemographic, DemographicLoginNameSetting, DemographicPasswordSecret);
}

QString TdmEPR::getConfigVar(const QString& id) const
{
    return dsConfiguration.Value(id);
}

void TdmEPR::listDevSets(PlatformStringList& list)
{
    QSqlQuery query(EPRDatabase());
    PrepareQuery(query, QStringLiteral("SELECT name FROM tblSetsConstrain"));
    FillStringsFromDataSet(list, query, QStringLiteral("name"), true, true);
}

bool TdmEPR::fileInDatabase(const QString& filestub)
{
    QSqlQuery query(EPRDatabase());
    query.setForwardOnly(true);
    PrepareQuery(query, QStringLiteral("SELECT recordid FROM tblMain WHERE filename = ?"));
    query.addBindValue(filestub);
    ExecQuery(query);
    // The first row settles it, so further rows of the same file name are not fetched.
    return query.next();
}

bool TdmEPR::HospitalPidCheck(const QString& pid)
{
    return HospitalPidNames(pid).has_value();
}

std::optional<TEprPidCheckName> TdmEPR::HospitalPidNames(const QString& pid)
{
    return FProcedures->pf_GetPidCheck(pid);
}

TEprLookupTable* TdmEPR::LookupTable(const QString& table)
{
    // "TBLMETERS" finds dsMeter; the pointer is to a member and lives as long as the module.
    for (TEprLookupTable* lookup : FLookupTables)
        if (lookup->Table().compare(table, Qt::CaseInsensitive) == 0)
            return lookup;
    return nullptr;
}

// Made on first use and again after a reset. The reference dies when the EPR connection string is
// set or the EPR is opened or reopened, so fetch it anew for each use; a new statement replaces
// the results of the previous user.
QSqlQuery& TdmEPR::qTemp()
{
    if (!FqTemp)
        FqTemp = std::make_unique<QSqlQuery>(EPRDatabase());
    return *FqTemp;
}
