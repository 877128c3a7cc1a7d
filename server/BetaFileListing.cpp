/*
 * Lists a folder's two kinds of record file once, at construction, and derives the stubs and later
 * look-ups from those lists.
 */
#include "server/BetaFileListing.h"

#include "foundation/core/FileNames.h"

TBetaFileListing::TBetaFileListing(const QString& folder)
{
    ListFilesWithExtension(FKDFFiles, folder, QStringLiteral(".kdf"));
    ListFilesWithExtension(FKD1Files, folder, QStringLiteral(".kd1"));
    AddStubs(FKDFFiles);
    AddStubs(FKD1Files);
}

void TBetaFileListing::AddStubs(const QStringList& files)
{
    for (const QString& file : files) {
        const QString stub = ExtractBareFileName(file);
        // This also merges names within one list that differ only in case; the first spelling is
        // kept, and FileOfStub likewise returns the first match.
        if (!FFileStubs.contains(stub, Qt::CaseInsensitive))
            FFileStubs.append(stub);
    }
}

QString TBetaFileListing::FileOfStub(const QStringList& files, const QString& stub)
{
    for (const QString& file : files)
        if (ExtractBareFileName(file).compare(stub, Qt::CaseInsensitive) == 0)
            return file;
    return QString();
}
