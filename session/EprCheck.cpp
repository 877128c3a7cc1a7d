// The program options' check of the EPR link.
#include "session/ProgramOptions.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "record/ModelMessages.h"
#include "session/BuiltInAddresses.h"
#include "session/EprDataModule.h"
#include "session/ShellHooks.h"

#include <exception>

namespace {

// The highest EPR database version this program reads.
constexpr int32_t HighestEPRVersion = 2;

// The program's own exceptions carry their text as a QString; the text of others is read as UTF-8.
QString MessageOf(const std::exception& error)
{
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return own->Message();
    return QString::fromUtf8(error.what());
}

void Tell(const QString& text)
{
    ShowModelMessage(text);
}

const QString CannotConnectToEPR =
    QStringLiteral("Cannot connect to the EPR, please check the connection string. ");

} // namespace

void TProgramOptions::getEPROptionsFromDatabase()
{
    if (!EPRUserInterfaceSwitch() || !FUseEPR)
        return;
    const TMainWindowBusy busy;
    fgetEPROptionsFromDatabase();
}

// Tests the EPR database and then the demographics database, each in its own try block. With the
// EPR option off, the module is only given the connection strings and nothing is opened.
void TProgramOptions::fgetEPROptionsFromDatabase()
{
    // The default is written into the option itself, so it remains there after the check.
    if (FEPRConnectionString.isEmpty())
        FEPRConnectionString = BuiltInEPRConnectionString();
    if (FDemographicConnectionString.isEmpty())
        FDemographicConnectionString = BuiltInDemographicConnectionString();
    const std::unique_ptr<IEprDataModule> module = CreateEprDataModule();
    if (!module) {
        if (FUseEPR) {
            FEPRAvailable = false;
            Tell(CannotConnectToEPR + QStringLiteral("The EPR link is not installed."));
        }
        return;
    }

    try {
        module->SetEPRConnectionString(FEPRConnectionString);
        if (FUseEPR) {
            module->OpenAllEPR();
            FEPRRootPath = module->getConfigVar(QStringLiteral("rootpath"));
            // Set once the tables are open and the root path is read; the steps that follow can
            // only take it back.
            FEPRAvailable = true;
            int32_t version = 0;
            // With a highest version of 2, the texts "1" and "2" pass, "3" asks for an upgrade and
            // "x" is reported as no valid version.
            if (!TryStrToInt(module->getConfigVar(QStringLiteral("minversion")), version)) {
                FEPRAvailable = false;
                Tell(QStringLiteral(
                    "The database does not contain a valid version. Please get Vask to sort it out."));
            } else if (version > HighestEPRVersion) {
                FEPRAvailable = false;
                Tell(QStringLiteral("The database has been changed. Please upgrade to the latest version of "
                                    "Tarvo to access the EPR."));
            }
        }
    } catch (const std::exception& error) {
        // This also takes back a true set above, when reading "minversion" raises.
        FEPRAvailable = false;
        Tell(CannotConnectToEPR + MessageOf(error));
    }

    // Runs even after the EPR part has failed, so one check can report both problems. Success here
    // leaves FEPRAvailable alone and so cannot hide the earlier failure.
    try {
        module->SetDemographicConnectionString(FDemographicConnectionString);
        if (FUseEPR)
            module->OpenAllDemographic();
    } catch (const std::exception& error) {
        FEPRAvailable = false;
        Tell(
            QStringLiteral("Cannot connect to the Demographic database, please check the connection string. ")
            + MessageOf(error));
    }
}
