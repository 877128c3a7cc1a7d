/*
 * Offers the EPR module to other layers in two ways: as an IEprDataModule that passes its calls
 * on, and as a function that lists a lookup table's names. Both borrow the one cached module, so
 * connections and tables opened through either serve the other too.
 */
#include "epr/EprLinkServices.h"

#include "epr/EprDatabaseModule.h"

namespace {

class TEprDataModuleForCheck : public IEprDataModule
{
public:
    void SetEPRConnectionString(const QString& connectionString) override
    {
        FModule->SetEPRConnectionString(connectionString);
    }
    void SetDemographicConnectionString(const QString& connectionString) override
    {
        FModule->SetDemographicConnectionString(connectionString);
    }
    void OpenAllEPR() override { FModule->OpenAllEPR(); }
    QString getConfigVar(const QString& name) override { return FModule->getConfigVar(name); }
    void OpenAllDemographic() override { FModule->OpenAllDemographic(); }

private:
    TEprModuleLease FModule;
};

} // namespace

std::unique_ptr<IEprDataModule> CreateEprDataModuleForCheck()
{
    return std::make_unique<TEprDataModuleForCheck>();
}

QStringList EprLookupTableValues(const QString& table, const QString& field, bool refresh)
{
    const TEprModuleLease module;
    TEprLookupTable* lookup = module->LookupTable(table);
    // Checked before any read, so an unknown table or a field other than "name" costs no database
    // access.
    if (!lookup || field.compare(QStringLiteral("name"), Qt::CaseInsensitive) != 0)
        return {};
    // Without refresh, a table already active answers from memory.
    if (refresh || !lookup->Active())
        lookup->Open(module->EPRDatabase());
    return lookup->Names();
}
