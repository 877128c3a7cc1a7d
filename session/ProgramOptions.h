#pragma once

#include "foundation/core/ScopedHook.h"
#include "foundation/core/TObject.h"

#include <QString>

#include <cstdint>
#include <memory>

class TExcelComProgram;

// The program's own settings, kept in the settings store (ProgramInformation())
// below the registry root:
//
//   "Options\Versions"  "Excel"                        "Excel 97" / "None" / "Unknown"
//   "Options\Files"     "DefaultDirectory", "FilePrefix"
//   "Options\Printing"  "ReversePrinting", "PrintCompatibility"    "Yes" / "No"
//   "Options"           "UserName", "UserEmail"
//   "Options\EPR"       "EPRConnectionString", "DemographicConnectionString",
//                       "Use" (DWORD 1 / 0)
//   "Options\Internet"  "personaldetailsfilename", "webserviceurl", "notificationregion"
//   and, read only, "dbpath" below "\SOFTWARE\TARVODB\" (the external record database).
//
// Yes/No values are texts compared with case: any other text keeps the field's
// value. Loading reads each value under its own guard, so a missing, unreadable
// or wrongly kinded value keeps its default and loading goes on. Paths use "/";
// a "\" in a stored path is read as a separator.
class TProgramOptions : public TObject
{
public:
    // Sets the defaults and loads the settings.
    TProgramOptions();

    // Spreadsheet program: 0 none, 1 Excel 97. 1 before loading; a missing
    // value reads as 0.
    uint8_t ExcelVersion = 1;
    // Folder of new record files; ends with "/" once loaded (unless empty).
    QString DefaultDirectory;
    // First part of automatic record file names.
    QString FilePrefix;
    // The external record database is installed: DatabaseDirectory is not empty.
    bool DatabasePresent = false;
    QString DatabaseDirectory;
    // Print the pages of a document last page first.
    bool ReversePrinting = false;
    // "High compatibility printing": the slower, safer printing path.
    bool PrintCompatibility = true;
    // Proposed in the comment and outlier-check dialogs.
    QString UserName;
    // The e-mail address last used to log on to the record server.
    QString UserEmail;

    // Interact with the EPR database.
    bool UseEPR() const { return FUseEPR; }
    void SetUseEPR(bool value) { FUseEPR = value; }
    // Set by the EPR check: the EPR answered and its version is usable. Never stored.
    bool EPRAvailable() const { return FEPRAvailable; }
    // Connection strings of the EPR and the demographics databases. Secrets:
    // never logged or shown.
    const QString& EPRConnectionString() const { return FEPRConnectionString; }
    void SetEPRConnectionString(const QString& value) { FEPRConnectionString = value; }
    const QString& DemographicConnectionString() const { return FDemographicConnectionString; }
    void SetDemographicConnectionString(const QString& value) { FDemographicConnectionString = value; }
    // Root folder of the EPR's record files, read from the EPR by the check. Never stored.
    const QString& EPRRootPath() const { return FEPRRootPath; }
    // The local personal-details file.
    const QString& InternetPersonalDetailsFilename() const { return FInternetPersonalDetailsFilename; }
    void SetInternetPersonalDetailsFilename(const QString& value)
    {
        FInternetPersonalDetailsFilename = value;
    }
    // Address of the record server.
    const QString& InternetWebServiceURL() const { return FInternetWebServiceURL; }
    void SetInternetWebServiceURL(const QString& value) { FInternetWebServiceURL = value; }
    // Notification region of the audit scheme.
    const QString& TolvanNotificationRegion() const { return FTolvanNotificationRegion; }
    void SetTolvanNotificationRegion(const QString& value) { FTolvanNotificationRegion = value; }

    // Every stored field to its default: Excel 1, the documents folder, prefix
    // "A", no reverse printing, compatibility printing on, no user, EPR off
    // with empty connection strings, the personal-details file
    // "tarvopatientdetails.kpd" in the documents folder, the built-in server
    // address, no region, no database; EPRRootPath empty. EPRAvailable is left.
    void SetDefault();
    // SetDefault, then every value of the store.
    void Load();
    // Writes every value except "dbpath", "Use" last. A store failure raises
    // its ERegistryException; what was written before it stays written.
    void Save() const;

    // The EPR check, with the hourglass and the main window disabled.
    void getEPROptionsFromDatabase();
    // The EPR check itself (it runs only while EPRUserInterfaceSwitch and
    // UseEPR are on): gives the EPR link's data module the connection strings
    // (the built-in ones when empty, which then become the options' own) and,
    // with UseEPR, connects, reads "rootpath", checks "minversion" (at most 2)
    // and connects to the demographics database. Each failure is told to the
    // user, without the connection string, and leaves EPRAvailable false.
    void fgetEPROptionsFromDatabase();

    // The next free automatic record file name with that extension (dot
    // included): DefaultDirectory + FilePrefix + n + extension, where n is
    // the first number for which prefix + n with ".KDF", ".KD1" or ".KXF" is
    // taken, in any letter case, neither in DefaultDirectory nor, with the
    // external record database, in its "Tarvo Files" folder.
    QString AutoGenereateFilename(const QString& extension) const;

    // A new spreadsheet client for ExcelVersion, owned by the caller: 1 gives
    // Excel 97; any other version raises Exception "Unknown Excel Version, use
    // "Tools - Options" to choose the correct version".
    std::unique_ptr<TExcelComProgram> CreateExcelComObject() const;

    // Always false: the EPR commands stay hidden.
    bool UsingEPR() const { return false; }

private:
    bool FUseEPR = false;
    bool FEPRAvailable = false;
    QString FEPRConnectionString;
    QString FDemographicConnectionString;
    QString FEPRRootPath;
    QString FInternetPersonalDetailsFilename;
    QString FInternetWebServiceURL;
    QString FTolvanNotificationRegion;
};

// The one instance for the whole run (main thread only), made and loaded on
// first use. Nothing saves it on its own: the shell's shut-down calls Save.
TProgramOptions& ProgramOptions();

// Puts another instance in place of the one instance (none: the next use
// makes and loads a fresh one); answers the one it replaces.
std::unique_ptr<TProgramOptions> SetProgramOptions(std::unique_ptr<TProgramOptions> options);

// Puts a fresh instance, loaded from the store in place, in place of the one
// instance for the life of the scope (tests).
class TScopedProgramOptions : public TScopedHook<std::unique_ptr<TProgramOptions>, SetProgramOptions>
{
public:
    TScopedProgramOptions()
        : TScopedHook(std::make_unique<TProgramOptions>())
    { }
};

// The EPR switch of the main window's hidden command: while false, the EPR
// check does not run and the options dialog leaves the EPR settings alone.
// Initially true.
bool& EPRUserInterfaceSwitch();
