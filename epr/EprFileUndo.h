#pragma once

#include <QString>

#include <vector>

// The files a writing operation of the EPR writes into a record folder, kept
// as they were until the operation's rows are committed. Keep comes before a
// file is written: an existing file is copied aside into the same folder (as
// ".<name>.tarvo-undo"), a missing one is noted as new. Unless Commit was
// called, the end of the scope puts every kept file back byte for byte and
// removes the new ones; a copy that cannot be put back stays beside its file.
// Commit removes the copies. Files that were not kept are never touched.
class TEprFileUndo
{
public:
    TEprFileUndo() = default;
    ~TEprFileUndo();
    TEprFileUndo(const TEprFileUndo&) = delete;
    TEprFileUndo& operator=(const TEprFileUndo&) = delete;

    // Keeps the file as it is now; a file kept already stays as it was at its
    // first Keep. Raises EInOutError "Cannot create file "<copy>". <reason>"
    // when the copy cannot be made.
    void Keep(const QString& fileName);
    // The operation's files are final: the copies go.
    void Commit();

private:
    struct TKeptFile
    {
        QString File;
        QString Copy; // empty for a file the operation makes
    };
    std::vector<TKeptFile> FKept;
    bool FCommitted = false;
};
