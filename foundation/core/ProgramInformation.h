#pragma once

#include "foundation/core/Exceptions.h"
#include "foundation/core/ScopedHook.h"
#include "foundation/core/TObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

// Raised by the settings store: "Invalid data type for '<name>'" when a value
// is read as another kind than it was stored with, "Failed to set data for
// '<name>'" when a value cannot be written.
class ERegistryException : public Exception
{
public:
    using Exception::Exception;
};

// The program's settings store. A setting is named by a key path below the
// registry root (RegistryRootKey(), sub-keys separated by "\" or "/", e.g.
// "Options\EPR") and a value name; names ignore case. Integers and Booleans
// are DWORD values (Booleans 1 and 0, any non-zero reads as true), strings
// are text values, and each kind is read only with its own operation. Every
// save is flushed to the settings file at once.
//
// The file (SettingsFileFormat.h) keeps no key without values: a key that
// was only opened, never written to, does not exist.
class TProgramInformation : public TObject
{
public:
    // The settings file in the user's configuration folder.
    TProgramInformation();
    // The settings in the given file (tests and tools).
    explicit TProgramInformation(const QString& fileName);
    ~TProgramInformation() override;

    const QString& FileName() const { return FFileName; }

    // Raise ERegistryException "Failed to set data for '<name>'" when the
    // file cannot be written; return true otherwise.
    bool SaveInteger(const QString& UniquePath, const QString& UniqueString, int32_t Value);
    bool SaveString(const QString& UniquePath, const QString& UniqueString, const QString& Value);
    bool SaveBoolean(const QString& UniquePath, const QString& UniqueString, bool Value);

    // The stored value, or the default when there is none (nothing is
    // written). A value of another kind raises ERegistryException
    // "Invalid data type for '<name>'".
    int32_t LoadInteger(const QString& UniquePath, const QString& UniqueString, int32_t defaultint) const;
    QString LoadString(
        const QString& UniquePath, const QString& UniqueString, const QString& defaultstring) const;
    bool LoadBoolean(const QString& UniquePath, const QString& UniqueString, bool defaultbool) const;

    // Replace the list's contents by the names of the key's sub-keys or values.
    void LoadKeyNames(const QString& UniquePath, QStringList& keynames) const;
    void LoadValueNames(const QString& UniquePath, QStringList& valuenames) const;

    // Deletes one value; answers whether a value was deleted.
    bool DeleteData(const QString& UniquePath, const QString& UniqueString);
    // Deletes the key with all its sub-keys and values; false when the key
    // does not exist or the file cannot be written. A path naming the root
    // itself raises "TProgramInformation.DeletePath: Not allowed to delete
    // the root node".
    bool DeletePath(const QString& UniquePath);

private:
    QString FFileName;
};

// One key name as a single segment of a key path. The store reads "/" and "\"
// in paths as separators, so a key named after user data ("p051 Pre Cleaning /
// Post RPE") is escaped the way value names are ("%2F" for "/", "%5C" for "\",
// "%25" for "%", "%40" for "@", "@" for the empty name). LoadKeyNames answers
// the names as stored; UnescapeKeyName gives such a name back.
QString EscapeKeyName(const QString& name);
QString UnescapeKeyName(const QString& segment);

// The one store the whole program uses, created on first use on the
// settings file in the user's configuration folder.
TProgramInformation& ProgramInformation();

// Puts another store in place of the one ProgramInformation() answers; returns the one it replaces.
std::unique_ptr<TProgramInformation> SetProgramInformation(std::unique_ptr<TProgramInformation> store);

// Points ProgramInformation() at another settings file for the guard's life
// (tests never touch the user's own settings).
class TScopedProgramInformation
    : public TScopedHook<std::unique_ptr<TProgramInformation>, SetProgramInformation>
{
public:
    explicit TScopedProgramInformation(const QString& fileName)
        : TScopedHook(std::make_unique<TProgramInformation>(fileName))
    { }
};
