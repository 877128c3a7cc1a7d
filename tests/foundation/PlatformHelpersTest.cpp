/*
 * Checks the helpers that touch the desktop and the operating system: clipboard streams, the
 * process list, the account name and special folders. Expected values are taken from the running
 * system, for example from /proc/self/exe or the password database, so the tests do not depend on
 * one machine. The clipboard is shared by the whole program and needs a running QGuiApplication,
 * so those tests put their own content there before checking it.
 */
#include "foundation/core/AccountName.h"
#include "foundation/core/ClipboardStreams.h"
#include "foundation/core/ProcessList.h"
#include "foundation/core/SpecialFolders.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

const QString RecordFormat = "Serial Peak Flow Record";

TEST(ClipboardStreams, AStreamGoesToTheClipboardAndBackUnderItsPrivateFormat)
{
    // The length is given because the record contains a zero byte, at which a plain C string would
    // end: 8 + 1 + 6 + 1 + 9 = 25 bytes.
    const QByteArray record("<record>\0binary\xff</record>", 25);
    QBuffer out;
    out.open(QIODevice::ReadWrite);
    out.write(record);
    CopyStreamToClipboard(RecordFormat, out);
    // Writing had left the position at the end, at 25. The copy must still take the record from
    // its start, and it leaves the stream rewound.
    EXPECT_EQ(out.pos(), 0);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasText()) << "other programs see opaque data only";
    EXPECT_EQ(data->data(ClipboardMimeType(RecordFormat)), record);

    QBuffer in;
    in.open(QIODevice::ReadWrite);
    // Leaves the position at 5, so the record has to be added after these bytes; reading back at 0
    // then shows that the stream was rewound.
    in.write("kept:");
    CopyStreamFromClipboard(RecordFormat, in);
    EXPECT_EQ(in.pos(), 0);
    EXPECT_EQ(in.data(), "kept:" + record) << "written at the stream's position";
}

TEST(ClipboardStreams, AnEmptyStreamRaisesAndLeavesTheClipboardAlone)
{
    QGuiApplication::clipboard()->setText("already there");
    QBuffer empty;
    empty.open(QIODevice::ReadWrite);
    try {
        CopyStreamToClipboard(RecordFormat, empty);
        FAIL() << "no error";
    } catch (const EClipboardOutOfMemory& e) {
        EXPECT_EQ(e.Message(), "Out of memory");
    }
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "already there");
}

TEST(ClipboardStreams, AFormatTheClipboardLacksLeavesTheStreamAlone)
{
    QGuiApplication::clipboard()->setText("plain text");
    QBuffer in;
    in.open(QIODevice::ReadWrite);
    in.write("unchanged");
    // A position in the middle shows that the call leaves it alone; at 0 a rewind would go
    // unnoticed.
    in.seek(3);
    CopyStreamFromClipboard(RecordFormat, in);
    EXPECT_EQ(in.pos(), 3);
    EXPECT_EQ(in.data(), "unchanged");
}

TEST(ProcessList, TheTestProgramIsFoundByNameOrByFullPath)
{
    const QString path = QFileInfo("/proc/self/exe").symLinkTarget();
    const QString name = QFileInfo(path).fileName();
    ASSERT_FALSE(name.isEmpty());
    QStringList processes;
    GetProcessList(&processes);
    EXPECT_TRUE(processes.contains(path));
    GetProcessList(nullptr); // harmless

    struct TCase
    {
        QString Name;
        bool WholeEntry, Expected;
    };
    // Without WholeEntry the text is compared with the file name of a process, with it the full
    // path; both ignore case. A bare name therefore fails against whole entries, and a path fails
    // against file names. The last case contains the real name but is longer, and must not match.
    const TCase cases[] = {
        {name.toUpper(), false, true},
        {name, true, false},
        {path, true, true},
        {path.toUpper(), true, true},
        {path, false, false},
        {"no-such-program-" + name, false, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsProcessRunning(c.Name, c.WholeEntry), c.Expected) << c.Name.toStdString() << c.WholeEntry;
}

TEST(AccountName, IsTheHostAndTheEffectiveUser)
{
    // The entry belongs to the C library and must not be freed; a later lookup may overwrite it.
    const passwd* user = getpwuid(geteuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(
        GetCurrentAccountName(), QSysInfo::machineHostName() + "/" + QString::fromLocal8Bit(user->pw_name));
}

TEST(SpecialFolders, DocumentsAndApplicationDataAreKnownOthersAreEmpty)
{
    EXPECT_FALSE(GetMyDocumentsFolder().isEmpty());
    EXPECT_FALSE(GetAppDataFolder().isEmpty());
    EXPECT_NE(GetMyDocumentsFolder(), GetAppDataFolder());
    // A folder number without a known path answers an empty string and raises nothing.
    EXPECT_TRUE(GetSpecialFolderPath(36).isEmpty());
}

} // namespace
