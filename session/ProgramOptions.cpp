/*
 * Holds the program's options as one shared object, created and loaded on first use. Loading
 * starts from the defaults and lays the stored values over them, field by field; saving writes the
 * fields back under the same sections and names, so a name changed in one place must be changed in
 * the other. The database fields are the exception: they are read from a registry root of their
 * own and are not saved.
 */
#include "session/ProgramOptions.h"

#include "foundation/core/ExcelVersion.h"
#include "foundation/core/FileNames.h"
#include "foundation/core/ProgramInformation.h"
#include "foundation/core/RegistryRootKey.h"
#include "foundation/core/SpecialFolders.h"
#include "foundation/core/StringRoutines.h"
#include "session/BuiltInAddresses.h"
#include "session/YesNoSettings.h"

#include <exception>
#include <utility>

namespace {

const QString VersionsSection = QStringLiteral("Options\\Versions");
const QString FilesSection = QStringLiteral("Options\\Files");
const QString PrintingSection = QStringLiteral("Options\\Printing");
const QString OptionsSection = QStringLiteral("Options");
const QString EPRSection = QStringLiteral("Options\\EPR");
const QString InternetSection = QStringLiteral("Options\\Internet");
const QString DatabaseRoot = QStringLiteral("\\SOFTWARE\\TARVODB\\");

std::unique_ptr<TProgramOptions>& Instance()
{
    static std::unique_ptr<TProgramOptions> instance;
    return instance;
}

} // namespace

TProgramOptions::TProgramOptions()
{
    Load();
}

void TProgramOptions::SetDefault()
{
    // Sets the fields only and leaves the store untouched; the defaults reach the store when Save
    // is called.
    const QString documents = GetMyDocumentsFolder();
    ExcelVersion = 1;
    DefaultDirectory = documents;
    FilePrefix = QStringLiteral("A");
    DatabasePresent = false;
    DatabaseDirectory.clear();
    ReversePrinting = false;
    PrintCompatibility = true;
    UserName.clear();
    UserEmail.clear();
    FUseEPR = false;
    FEPRConnectionString.clear();
    FDemographicConnectionString.clear();
    FEPRRootPath.clear();
    FInternetPersonalDetailsFilename = documents + QStringLiteral("/tarvopatientdetails.kpd");
    FInternetWebServiceURL = BuiltInWebServiceURL();
    FTolvanNotificationRegion.clear();
}

void TProgramOptions::Load()
{
    // Must run first, because several reads below pass the field's present value as the answer for
    // a missing entry.
    SetDefault();
    const TProgramInformation& store = ProgramInformation();
    const auto loadString = [&store](const QString& section, const QString& name, QString& field) {
        // The field is both the fallback and the target, so a missing FilePrefix, for example,
        // stays "A".
        GuardedRead([&] { field = store.LoadString(section, name, field); });
    };
    const auto loadYesNo = [&store](const QString& section, const QString& name, bool& field) {
        GuardedRead([&] { field = YesNoToBoolean(store.LoadString(section, name, BooleanToYesNo(false))); });
    };

    GuardedRead(
        [&] { ExcelVersion = TextToExcelVersion(store.LoadString(VersionsSection, "Excel", QString())); });
    GuardedRead([&] {
        const QString folder = store.LoadString(FilesSection, "DefaultDirectory", DefaultDirectory);
        // The backslash is added to the stored folder and to the default alike, as both come
        // through this read.
        DefaultDirectory = AddTrailingBackslash(folder);
    });
    loadString(FilesSection, "FilePrefix", FilePrefix);
    loadYesNo(PrintingSection, "ReversePrinting", ReversePrinting);
    loadYesNo(PrintingSection, "PrintCompatibility", PrintCompatibility);
    loadString(OptionsSection, "UserName", UserName);
    loadString(OptionsSection, "UserEmail", UserEmail);
    loadString(EPRSection, "EPRConnectionString", FEPRConnectionString);
    loadString(EPRSection, "DemographicConnectionString", FDemographicConnectionString);
    // Kept as a boolean entry, unlike the yes/no texts of the printing options, so Save has to use
    // SaveBoolean for it.
    GuardedRead([&] { FUseEPR = store.LoadBoolean(EPRSection, "Use", FUseEPR); });
    loadString(InternetSection, "personaldetailsfilename", FInternetPersonalDetailsFilename);
    loadString(InternetSection, "webserviceurl", FInternetWebServiceURL);
    loadString(InternetSection, "notificationregion", FTolvanNotificationRegion);

    GuardedRead([&] {
        // The switch lives only for this block, so it has to stay after the other reads or within
        // its own scope; they need the usual root.
        const TRegistryRootSwitch databaseRoot(DatabaseRoot);
        DatabaseDirectory = store.LoadString(QString(), "dbpath", QString());
    });
    // Derived from the path rather than stored: an empty path means no database.
    DatabasePresent = !DatabaseDirectory.isEmpty();
}

void TProgramOptions::Save() const
{
    // The writes are not wrapped in GuardedRead as the reads are, so an exception from one reaches
    // the caller and the later values stay unwritten.
    TProgramInformation& store = ProgramInformation();
    store.SaveString(VersionsSection, "Excel", ExcelVersionToText(ExcelVersion));
    store.SaveString(FilesSection, "DefaultDirectory", DefaultDirectory);
    store.SaveString(FilesSection, "FilePrefix", FilePrefix);
    store.SaveString(PrintingSection, "ReversePrinting", BooleanToYesNo(ReversePrinting));
    store.SaveString(PrintingSection, "PrintCompatibility", BooleanToYesNo(PrintCompatibility));
    store.SaveString(OptionsSection, "UserName", UserName);
    store.SaveString(OptionsSection, "UserEmail", UserEmail);
    store.SaveString(EPRSection, "EPRConnectionString", FEPRConnectionString);
    store.SaveString(EPRSection, "DemographicConnectionString", FDemographicConnectionString);
    store.SaveString(InternetSection, "personaldetailsfilename", FInternetPersonalDetailsFilename);
    store.SaveString(InternetSection, "webserviceurl", FInternetWebServiceURL);
    store.SaveString(InternetSection, "notificationregion", FTolvanNotificationRegion);
    store.SaveBoolean(EPRSection, "Use", FUseEPR);
}

TProgramOptions& ProgramOptions()
{
    // Also true after SetProgramOptions was given null, in which case the next call here builds a
    // new object and loads it from the store.
    if (!Instance())
        Instance() = std::make_unique<TProgramOptions>();
    return *Instance();
}

std::unique_ptr<TProgramOptions> SetProgramOptions(std::unique_ptr<TProgramOptions> options)
{
    // The previous object passes to the caller, and references obtained earlier from
    // ProgramOptions still point to it. They dangle as soon as the returned pointer is dropped.
    return std::exchange(Instance(), std::move(options));
}

bool& EPRUserInterfaceSwitch()
{
    // Lives outside the options object, so loading, saving or replacing the options leaves it
    // alone. Callers change it through the returned reference, and it starts as on in every run.
    static bool on = true;
    return on;
}
