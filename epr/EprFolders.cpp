#include "epr/EprFolders.h"

#include "epr/EprExceptions.h"
#include "foundation/core/FileNames.h"

#include <QDir>

namespace {

const QChar Backslash = u'\\';

// Up to three pieces of two characters of the text, each followed by "\"; a
// piece is taken while at least `least` characters remain for it.
QString Pieces(const QString& text, int least)
{
    QString path;
    for (int start = 0; start < 6 && text.size() - start >= least; start += 2)
        path += text.mid(start, 2) + Backslash;
    return path;
}

} // namespace

QString EprRelativePath(const QString& pid, const QString& fileStub)
{
    if (pid.size() >= 2)
        return Pieces(pid, 1);
    return QStringLiteral("nopatientid\\") + Pieces(fileStub, 2);
}

QString EprRootWithSeparator(const QString& rootPath)
{
    if (rootPath.endsWith(Backslash) || rootPath.endsWith(u'/'))
        return rootPath;
    return rootPath + Backslash;
}

QString EprFilesPath(const QString& rootPath, const QString& relativePath)
{
    const QString root = QDir::cleanPath(NativeFileName(EprRootWithSeparator(rootPath)));
    const QString folder = QDir::cleanPath(NativeFileName(EprRootWithSeparator(rootPath) + relativePath));
    const QString rootPrefix = root.endsWith(u'/') ? root : root + u'/';
    if (!folder.startsWith(rootPrefix))
        throw EEPR(QStringLiteral("The folder for this record lies outside the EPR folder: ") + relativePath);
    return folder + u'/';
}
