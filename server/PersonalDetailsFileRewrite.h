#pragma once

#include <QByteArray>
#include <QFile>
#include <QLockFile>
#include <QString>

// How every change to a personal-details file is written, so that a crash,
// a full disk or a failed write never costs an identity:
// - the lock file "<file>.lock" is held from before the file is read until
//   after it is replaced, so two programs never merge into it at once;
// - the new content is written whole beside the file and then takes its
//   place, so the previous file stays byte-identical until then.
// Reading a file takes no lock. A folder where no lock file can be made
// refuses the rewrite.
class TPersonalDetailsFileRewrite
{
public:
    explicit TPersonalDetailsFileRewrite(const QString& fileName);
    // Releases the lock.
    ~TPersonalDetailsFileRewrite();
    TPersonalDetailsFileRewrite(const TPersonalDetailsFileRewrite&) = delete;
    TPersonalDetailsFileRewrite& operator=(const TPersonalDetailsFileRewrite&) = delete;

    // Takes the lock (trying for about 2 seconds) and, when the file exists,
    // opens it for reading and writing. false, with the reason in Reason(),
    // when either fails; "the file is in use by another Tarvo" while another
    // program holds the lock.
    bool Open();
    // Whether the file existed when it was opened.
    bool Existed() const { return FExisted; }
    const QString& Reason() const { return FReason; }
    // The open existing file, for loading.
    QFile& File() { return FFile; }

    // Puts bytes in place as the file's whole content. A failure raises
    // EInOutError "Cannot write "<file>". <reason>" and leaves the file as it was.
    void Replace(const QByteArray& bytes);

private:
    QString FFileName;
    QLockFile FLock;
    QFile FFile;
    bool FExisted = false;
    QString FReason;
};
