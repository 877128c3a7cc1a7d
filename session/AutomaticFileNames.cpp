/*
 * Finds the lowest number, from 1, whose record file name is free in one folder or in two at once.
 * Each folder is read once into a set of names and the candidates are tried against the sets.
 * Nothing is created or reserved, so an answer describes the folders as they were when read.
 */
#include "session/AutomaticFileNames.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/FileNames.h"
#include "session/ProgramOptions.h"

#include <QDir>
#include <QSet>

#include <initializer_list>

namespace {

// The names of the folder's files, upper-cased, read once per search.
class TFolderNames
{
public:
    explicit TFolderNames(const QString& directory)
    {
        const QString folder = AddTrailingBackslash(directory);
        const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
        // Hidden and system files are listed too, since they occupy their names like any other.
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            FNames.insert(name.toUpper());
    }

    // prefix + n with one of the record extensions is a file of the folder.
    bool Taken(const QString& prefix, int32_t n) const
    {
        const QString stem = (prefix + QString::number(n)).toUpper();
        // Written in upper case to match the stored names. Prefix "ab" and 3 give AB3, which is
        // taken if any of AB3.KDF, AB3.KD1 or AB3.KXF is there.
        for (const char* extension : {".KDF", ".KD1", ".KXF"})
            if (FNames.contains(stem + QLatin1StringView(extension)))
                return true;
        return false;
    }

private:
    QSet<QString> FNames;
};

int32_t FirstFree(std::initializer_list<const TFolderNames*> folders, const QString& prefix)
{
    for (int32_t n = 1;; n = CheckedAdd(n, 1)) {
        bool taken = false;
        // A number must be free in all the folders: with 1 and 2 used in the first and 3 in the
        // second, the result is 4.
        for (const TFolderNames* folder : folders)
            taken = taken || folder->Taken(prefix, n);
        if (!taken)
            return n;
    }
}

} // namespace

int32_t GenAutoKDFKD1KXFFilenameIndex(const QString& directory, const QString& prefix)
{
    const TFolderNames folder(directory);
    return FirstFree({&folder}, prefix);
}

int32_t GenAutoKDFKD1KXFFilenameIndex(
    const QString& directory, const QString& seconddirectory, const QString& prefix)
{
    const TFolderNames first(directory);
    const TFolderNames second(seconddirectory);
    return FirstFree({&first, &second}, prefix);
}

QString GenAutoKDFKD1KXFFilename(const QString& directory, const QString& prefix, const QString& extension)
{
    return AddTrailingBackslash(directory) + prefix
        + QString::number(GenAutoKDFKD1KXFFilenameIndex(directory, prefix)) + extension;
}

QString TProgramOptions::AutoGenereateFilename(const QString& extension) const
{
    const int32_t n = DatabasePresent
        ? GenAutoKDFKD1KXFFilenameIndex(DefaultDirectory,
            AddTrailingBackslash(DatabaseDirectory) + QStringLiteral("Tarvo Files/"), FilePrefix)
        : GenAutoKDFKD1KXFFilenameIndex(DefaultDirectory, FilePrefix);
    // The folder is joined as it stands, so DefaultDirectory has to end in a separator already.
    return DefaultDirectory + FilePrefix + QString::number(n) + extension;
}
