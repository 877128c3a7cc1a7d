// Saving under the process's file-size limit (ulimit -f), in a child process.

#include "foundation/core/FileSizeSignal.h"
#include "record/SpirometryRecord.h"
#include "tests/support/Raised.h"
#include "tests/support/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Saves a record larger than the limit over small old files, in both
// formats; true when both saves failed with "File too large" and every old
// file is as it was. Reaching the end at all means the process survived.
bool SavesBeyondTheLimitFailAndKeepTheOldFiles()
{
    TempFolder folder;
    const QString kxf = folder.Write(QStringLiteral("r.kxf"), "old record");
    const QString kdf = folder.Write(QStringLiteral("r.KDF"), "old items");
    const QString dif = folder.Write(QStringLiteral("r.dif"), "old companion");
    TSpirometryRecordContainer record;
    record.Editable().AddComment(0, 1, QStringLiteral("u"), QString(8192, QLatin1Char('x')), false);

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limit);

    record.Editable().SetFilename(kxf);
    const QString kxfRaised = ErrorOf([&] { record.Saveable().SaveToXMLNoOverwriteCheck(); });
    record.Editable().SetFilename(kdf);
    const QString kdfRaised = ErrorOf([&] { record.Saveable().SaveToKDFNoOverwriteCheck(); });
    std::fprintf(stderr, "%s\n%s\n", qPrintable(kxfRaised), qPrintable(kdfRaised));
    return kxfRaised.contains(QLatin1String("File too large"))
        && kdfRaised.contains(QLatin1String("File too large")) && FileBytes(kxf) == "old record"
        && FileBytes(kdf) == "old items" && FileBytes(dif) == "old companion" && record.Locked().Modified();
}

} // namespace

TEST(FileSizeLimit, SaveBeyondTheLimitIsReportedAndTheProgramGoesOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            IgnoreFileSizeSignal();
            _exit(SavesBeyondTheLimitFailAndKeepTheOldFiles() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "File too large");
}
