/*
 * Stores typed settings in a QSettings file while giving them the naming rules of a registry. Each
 * save, load or delete builds its own QSettings object, resolves the key path and value name to
 * their stored spelling through TStoredKeys, and then works with the resulting key. Value names
 * are escaped on the way in and unescaped when listed; key paths are split at separators as they
 * come. A shared store, created on demand and replaceable, serves the whole program.
 */
#include "foundation/core/ProgramInformation.h"

#include "foundation/core/RegistryRootKey.h"
#include "foundation/core/SettingsFileFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

namespace {

const QString SettingsFileName = QStringLiteral("Tarvo.settings");

// Value names may hold any character, but QSettings reads '/' and '\' as
// separators and keeps no empty name: those are escaped, and so are the
// escape marks themselves. The empty name is "@".
const std::pair<QChar, QLatin1StringView> NameEscapes[] = {
    {u'%', QLatin1StringView("%25")},
    {u'/', QLatin1StringView("%2F")},
    {u'\\', QLatin1StringView("%5C")},
    {u'@', QLatin1StringView("%40")},
};

QString EscapeValueName(const QString& name)
{
    // The mark cannot clash with a value really named "@", since that one is stored as "%40".
    if (name.isEmpty())
        return QStringLiteral("@");
    QString result;
    for (const QChar c : name) {
        const auto* escape = std::find_if(
            std::begin(NameEscapes), std::end(NameEscapes), [c](const auto& e) { return e.first == c; });
        if (escape != std::end(NameEscapes))
            result += escape->second;
        else
            result += c;
    }
    return result;
}

// Reverses EscapeValueName in a single pass, so the result of one replacement is never read again:
// "%252F" gives "%2F", not "/". Codes match in either letter case, and a "%" that starts no known
// code is kept as it is.
QString UnescapeValueName(const QString& key)
{
    if (key == u"@")
        return QString();
    QString result;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QStringView code = QStringView(key).mid(i, 3);
        const auto* escape = std::find_if(std::begin(NameEscapes), std::end(NameEscapes),
            [code](const auto& e) { return code.compare(e.second, Qt::CaseInsensitive) == 0; });
        if (escape != std::end(NameEscapes)) {
            result += escape->first;
            // Together with the loop's own step this passes the three characters of the code.
            i += 2;
        } else {
            result += key[i];
        }
    }
    return result;
}

// The settings group of root + path: "\SOFTWARE\TARVO\" + "Options\EPR"
// gives "SOFTWARE/TARVO/Options/EPR".
QStringList KeyParts(const QString& uniquePath)
{
    // The root already ends in a separator, so joining may double it; SkipEmptyParts drops the
    // empty parts this makes, as well as those from leading, trailing or repeated separators in
    // the path.
    QString full = RegistryRootKey() + u'\\' + uniquePath;
    full.replace(u'\\', u'/');
    return full.split(u'/', Qt::SkipEmptyParts);
}

// Answers the stored spelling of the name, or an empty string when there is none. If several
// stored names differ only in case, the first one listed wins.
QString FindIgnoringCase(const QStringList& names, const QString& name)
{
    const auto it = std::find_if(names.cbegin(), names.cend(),
        [&name](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    return it == names.cend() ? QString() : *it;
}

// Registry names ignore case, QSettings keys do not: every name is looked up
// among the stored ones and used in its stored spelling. Names not stored yet
// keep the caller's spelling.
class TStoredKeys
{
public:
    // Walks down the path one level at a time, replacing each part by its stored spelling. With
    // "SOFTWARE/Tarvo/Options" stored, the parts SOFTWARE, TARVO, options, EPR give
    // "SOFTWARE/Tarvo/Options/EPR". Once a part is not found nothing can be stored below it, so
    // the remaining parts are taken as given without a lookup.
    TStoredKeys(QSettings& settings, const QString& uniquePath)
        : FSettings(settings)
    {
        bool stored = true;
        for (const QString& part : KeyParts(uniquePath)) {
            const QString found =
                stored ? FindIgnoringCase(Children(FGroup, &QSettings::childGroups), part) : QString();
            stored = !found.isEmpty();
            FGroup = Join(FGroup, stored ? found : part);
        }
    }

    const QString& Group() const { return FGroup; }

    // The name is escaped before the lookup because the stored keys are in escaped form.
    QString ValueKey(const QString& name) const
    {
        const QString escaped = EscapeValueName(name);
        const QString found = FindIgnoringCase(Children(FGroup, &QSettings::childKeys), escaped);
        return Join(FGroup, found.isEmpty() ? escaped : found);
    }

    QStringList SubKeys() const { return Children(FGroup, &QSettings::childGroups); }
    QStringList ValueNames() const { return Children(FGroup, &QSettings::childKeys); }

private:
    static QString Join(const QString& group, const QString& name)
    {
        return group.isEmpty() ? name : group + u'/' + name;
    }

    // Lists the sub-groups or the value keys of a group, depending on the member function passed
    // in. Each beginGroup needs its endGroup: callers use full keys from the top of the file,
    // which an open group would prefix again.
    QStringList Children(const QString& group, QStringList (QSettings::*children)() const) const
    {
        if (group.isEmpty())
            return (FSettings.*children)();
        FSettings.beginGroup(group);
        const QStringList result = (FSettings.*children)();
        FSettings.endGroup();
        return result;
    }

    QSettings& FSettings;
    QString FGroup;
};

// Every operation opens the file anew, so a failure never sticks to the next one.
bool Flush(QSettings& settings)
{
    // setValue and remove change only memory; sync writes the file, so the status tells of a
    // failed write only after it.
    settings.sync();
    return settings.status() != QSettings::AccessError;
}

void SaveValue(const QString& fileName, const QString& path, const QString& name, const QVariant& value)
{
    // On the first save the settings folder may not exist yet.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSettings settings(fileName, SettingsFileFormat());
    // Resolving the key first makes a save to "size" overwrite a stored "Size" instead of adding a
    // second entry beside it.
    settings.setValue(TStoredKeys(settings, path).ValueKey(name), value);
    if (!Flush(settings))
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

// Answers an invalid QVariant when nothing is stored, which the Load methods take as the sign to
// return their default.
QVariant LoadValue(const QString& fileName, const QString& path, const QString& name)
{
    QSettings settings(fileName, SettingsFileFormat());
    return settings.value(TStoredKeys(settings, path).ValueKey(name));
}

ERegistryException InvalidDataType(const QString& name)
{
    return ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

QString DefaultFileName()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(SettingsFileName);
}

std::unique_ptr<TProgramInformation>& GlobalStore()
{
    static std::unique_ptr<TProgramInformation> store;
    return store;
}

} // namespace

TProgramInformation::TProgramInformation()
    : TProgramInformation(DefaultFileName())
{ }

TProgramInformation::TProgramInformation(const QString& fileName)
    : FFileName(fileName)
{ }

TProgramInformation::~TProgramInformation() = default;

bool TProgramInformation::SaveInteger(const QString& UniquePath, const QString& UniqueString, int32_t Value)
{
    SaveValue(FFileName, UniquePath, UniqueString, QVariant(static_cast<int>(Value)));
    return true;
}

bool TProgramInformation::SaveString(
    const QString& UniquePath, const QString& UniqueString, const QString& Value)
{
    SaveValue(FFileName, UniquePath, UniqueString, QVariant(Value));
    return true;
}

bool TProgramInformation::SaveBoolean(const QString& UniquePath, const QString& UniqueString, bool Value)
{
    // Stored as an integer, so LoadBoolean can read it through LoadInteger with the same type
    // check, and LoadInteger reads it as 1 or 0.
    return SaveInteger(UniquePath, UniqueString, Value ? 1 : 0);
}

int32_t TProgramInformation::LoadInteger(
    const QString& UniquePath, const QString& UniqueString, int32_t defaultint) const
{
    const QVariant value = LoadValue(FFileName, UniquePath, UniqueString);
    if (!value.isValid())
        return defaultint;
    // The stored type must match exactly: a string "5" raises the exception rather than being
    // converted.
    if (value.typeId() != QMetaType::Int)
        throw InvalidDataType(UniqueString);
    return value.toInt();
}

QString TProgramInformation::LoadString(
    const QString& UniquePath, const QString& UniqueString, const QString& defaultstring) const
{
    const QVariant value = LoadValue(FFileName, UniquePath, UniqueString);
    if (!value.isValid())
        return defaultstring;
    if (value.typeId() != QMetaType::QString)
        throw InvalidDataType(UniqueString);
    return value.toString();
}

bool TProgramInformation::LoadBoolean(
    const QString& UniquePath, const QString& UniqueString, bool defaultbool) const
{
    return LoadInteger(UniquePath, UniqueString, defaultbool ? 1 : 0) != 0;
}

void TProgramInformation::LoadKeyNames(const QString& UniquePath, QStringList& keynames) const
{
    QSettings settings(FFileName, SettingsFileFormat());
    keynames = TStoredKeys(settings, UniquePath).SubKeys();
}

void TProgramInformation::LoadValueNames(const QString& UniquePath, QStringList& valuenames) const
{
    QSettings settings(FFileName, SettingsFileFormat());
    valuenames.clear();
    for (const QString& key : TStoredKeys(settings, UniquePath).ValueNames())
        valuenames.append(UnescapeValueName(key));
}

bool TProgramInformation::DeleteData(const QString& UniquePath, const QString& UniqueString)
{
    QSettings settings(FFileName, SettingsFileFormat());
    const QString key = TStoredKeys(settings, UniquePath).ValueKey(UniqueString);
    // contains answers for values only, so a sub-key of this name without a value beside it gives
    // false and stays untouched.
    if (!settings.contains(key))
        return false;
    // QSettings::remove also drops a sub-key of the same name: keep it.
    QList<std::pair<QString, QVariant>> subKey;
    // The sub-key's entries must be copied before the remove, which would take them along. allKeys
    // answers names relative to the open group at every depth, hence the prefix that makes them
    // full keys again for the writing after endGroup.
    settings.beginGroup(key);
    for (const QString& inner : settings.allKeys())
        subKey.append({key + u'/' + inner, settings.value(inner)});
    settings.endGroup();
    settings.remove(key);
    for (const auto& [innerKey, value] : subKey)
        settings.setValue(innerKey, value);
    return Flush(settings);
}

bool TProgramInformation::DeletePath(const QString& UniquePath)
{
    // A path of separators alone names the root as surely as an empty one.
    if (KeyParts(UniquePath) == KeyParts(QString()))
        throw Exception(
            QStringLiteral("TProgramInformation.DeletePath: Not allowed to delete the root node"));
    QSettings settings(FFileName, SettingsFileFormat());
    const TStoredKeys keys(settings, UniquePath);
    // A key exists only through its contents, so one with neither sub-keys nor values counts as
    // missing.
    if (keys.SubKeys().isEmpty() && keys.ValueNames().isEmpty())
        return false;
    // QSettings::remove also drops the parent's value named like the key: keep it.
    const QVariant sameNamedValue = settings.value(keys.Group());
    settings.remove(keys.Group());
    if (sameNamedValue.isValid())
        settings.setValue(keys.Group(), sameNamedValue);
    return Flush(settings);
}

QString EscapeKeyName(const QString& name)
{
    return EscapeValueName(name);
}

QString UnescapeKeyName(const QString& segment)
{
    return UnescapeValueName(segment);
}

TProgramInformation& ProgramInformation()
{
    std::unique_ptr<TProgramInformation>& store = GlobalStore();
    // The store is empty before the first use and after SetProgramInformation was given an empty
    // pointer; both lead to a new store on the default file.
    if (!store)
        store = std::make_unique<TProgramInformation>();
    return *store;
}

// Ownership of the replaced store passes to the caller, so a reference obtained earlier from
// ProgramInformation() lasts only as long as the caller keeps that store. The result is empty if
// none had been created yet.
std::unique_ptr<TProgramInformation> SetProgramInformation(std::unique_ptr<TProgramInformation> store)
{
    return std::exchange(GlobalStore(), std::move(store));
}
