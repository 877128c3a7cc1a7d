/*
 * Takes file names apart, rebuilds them and looks files up on disk. Names may use either slash;
 * disk access goes through NativeFileName, which turns backslashes into forward ones. The text
 * functions rest on FileNameStart and ExtensionStart, and the listing functions all end in the
 * QStringList form of ListFilesMatching.
 */
#include "foundation/core/FileNames.h"

#include "foundation/core/PlatformStringList.h"
#include "foundation/core/PlatformText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool IsSeparator(QChar c)
{
    return c == u'/' || c == u'\\';
}

// Index of the first character of the file-name part.
qsizetype FileNameStart(const QString& name)
{
    for (qsizetype i = name.size() - 1; i >= 0; --i)
        if (IsSeparator(name.at(i)))
            return i + 1;
    // A drive such as "C:" at the start.
    if (name.size() >= 2 && name.at(1) == u':' && name.at(0).isLetter())
        return 2;
    return 0;
}

// Index of the dot that starts the extension, or -1.
qsizetype ExtensionStart(const QString& name)
{
    // A dot in a folder name does not count: in "a.b/file" the dot is at 1 but the name starts at
    // 4, giving -1. A name like ".profile" is all extension.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot >= FileNameStart(name) ? dot : -1;
}

} // namespace

QString NativeFileName(const QString& name)
{
    QString native = name;
    native.replace(u'\\', u'/');
    return native;
}

bool DoesFileExist(const QString& name)
{
    const QFileInfo info(NativeFileName(name));
    // exists() follows links, so a link whose target is gone counts as missing.
    return info.exists() && !info.isDir();
}

bool IsDirectory(const QString& name)
{
    return QFileInfo(NativeFileName(name)).isDir();
}

bool ForceDeleteFile(const QString& name)
{
    const QString native = NativeFileName(name);
    if (!DoesFileExist(native))
        return false;
    // Adds the owner's write permission to those already set, since a read-only file can refuse
    // deletion on some platforms. A failure here is not reported; the result of remove decides.
    QFile::setPermissions(native, QFile::permissions(native) | QFileDevice::WriteOwner);
    return QFile::remove(native);
}

void ListFilesMatching(
    QStringList& list, const QString& folder, const QString& mask, const QString& extension)
{
    const QString native = AddTrailingBackslash(folder);
    // An empty folder means the current one, yet native stays empty so that the listed names get
    // no "./" in front.
    const QDir dir(native.isEmpty() ? QStringLiteral(".") : native);
    // A mask "data*" with extension "txt" becomes "data*.txt". Qt matches name filters without
    // regard to case unless told otherwise, so "DATA1.TXT" is found too.
    const QStringList names = dir.entryList(QStringList{mask + EnsureLeadingDot(extension)},
        QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& fileName : names)
        list.append(native + fileName);
}

void ListFilesMatching(
    PlatformStringList& list, const QString& folder, const QString& mask, const QString& extension)
{
    QStringList found;
    ListFilesMatching(found, folder, mask, extension);
    list.AddStrings(found);
}

void ListFilesWithExtension(QStringList& list, const QString& folder, const QString& extension)
{
    ListFilesMatching(list, folder, QStringLiteral("*"), extension);
}

void ListFilesWithExtension(PlatformStringList& list, const QString& folder, const QString& extension)
{
    ListFilesMatching(list, folder, QStringLiteral("*"), extension);
}

QString FindFileIgnoringCase(const QString& folder, const QString& name)
{
    const QString native = AddTrailingBackslash(folder);
    // A folder inside name is dropped; only the given folder is searched.
    const QString wanted = ExtractFileNamePart(name);
    // An exact match wins over names that differ only in case; among those the first in name order
    // is taken.
    if (DoesFileExist(native + wanted))
        return native + wanted;
    const QDir dir(native.isEmpty() ? QStringLiteral(".") : native);
    for (const QString& fileName : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (fileName.compare(wanted, Qt::CaseInsensitive) == 0)
            return native + fileName;
    return QString();
}

QString EnsureLeadingDot(const QString& extension)
{
    // An empty extension becomes a lone dot.
    return extension.startsWith(u'.') ? extension : u'.' + extension;
}

QString GetApplicationPath()
{
    return AddTrailingBackslash(QCoreApplication::applicationDirPath());
}

QString AddTrailingBackslash(const QString& folder)
{
    QString result = NativeFileName(TrimRight(folder));
    // An empty folder stays empty; adding a slash would turn it into the root folder.
    if (!result.isEmpty() && !result.endsWith(u'/'))
        result += u'/';
    return result;
}

QString RemoveTrailingBackslash(const QString& folder)
{
    QString result = NativeFileName(TrimRight(folder));
    // The length test keeps the root "/" whole.
    if (result.size() > 1 && result.endsWith(u'/'))
        result.chop(1);
    return result;
}

QString ExtractFileNamePart(const QString& name)
{
    return name.mid(FileNameStart(name));
}

QString PlaceFileInFolder(const QString& name, const QString& folder)
{
    return AddTrailingBackslash(folder) + ExtractFileNamePart(name);
}

QString ChangeFileExtension(const QString& name, const QString& extension)
{
    const qsizetype dot = ExtensionStart(name);
    // The extension must bring its own dot: "a.txt" with "bak" gives "abak". Without an old
    // extension the new one is appended.
    return (dot >= 0 ? name.left(dot) : name) + extension;
}

QString ChangeFileFolderAndExtension(const QString& name, const QString& folder, const QString& extension)
{
    return PlaceFileInFolder(ChangeFileExtension(name, extension), folder);
}

QString ExtractBareFileName(const QString& name)
{
    // Only the last extension goes: "data/run.1.txt" gives "run.1".
    return ChangeFileFolderAndExtension(name, QString(), QString());
}

QString GetFileExtension(const QString& name)
{
    const qsizetype dot = ExtensionStart(name);
    // The dot is part of the result: "a.tar.gz" gives ".gz".
    return dot >= 0 ? name.mid(dot) : QString();
}
