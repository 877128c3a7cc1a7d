#pragma once

#include <QString>
#include <QStringList>

// The records of a folder of record files of the older beta format: every
// ".kdf" and ".kd1" file of the folder (listed ignoring letter case), and one
// stub per record, the file name without folder and extension. The stubs of
// the ".kdf" files come first, in listing order, then those of the ".kd1"
// files not already there; stubs are compared ignoring letter case, so
// Smith.kdf and SMITH.kd1 make one record. A record's files are the names
// found in the listing, never names formed from the stub.
class TBetaFileListing
{
public:
    // Lists the folder; a missing folder has no records.
    explicit TBetaFileListing(const QString& folder);

    // Full paths.
    const QStringList& KDFFiles() const { return FKDFFiles; }
    const QStringList& KD1Files() const { return FKD1Files; }
    const QStringList& Stubs() const { return FFileStubs; }

    // The stub's file among the listed ".kdf" (".kd1") files; empty when it has none.
    QString KDFFile(const QString& stub) const { return FileOfStub(FKDFFiles, stub); }
    QString KD1File(const QString& stub) const { return FileOfStub(FKD1Files, stub); }

private:
    static QString FileOfStub(const QStringList& files, const QString& stub);
    void AddStubs(const QStringList& files);

    QStringList FKDFFiles;
    QStringList FKD1Files;
    QStringList FFileStubs;
};
