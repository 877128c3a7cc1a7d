/*
 * Tests the dialog that has a separate program read or clear the meter's memory and then imports
 * the file which that program writes. Shell scripts play the program: each gets a command word and
 * the path of the file, and covers one outcome such as data, a message, a hang or no file. Most
 * tests go through Use, which shows the dialog, presses one button, waits for the program to end
 * and returns the dialog's result. The home folder is switched to a temporary one, so the file
 * lands there.
 */
#include "windows/entry/MwdImport.h"

#include "entry/MwdDownload.h"

#include "tests/support/ChildProcesses.h"
#include "tests/support/EnvironmentSwitch.h"
#include "tests/support/TempFolder.h"
#include "tests/windows/entry/ImportDialogFixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

namespace {

// A download program of the test's own: a shell script in a folder whose
// name has a blank, as the program's folder may.
QString WriteProgram(const TempFolder& folder, const QByteArray& body)
{
    // Opening a file for writing does not create its folder, so the folder comes first.
    QDir(folder.Path()).mkpath(QStringLiteral("meter helper"));
    QFile program(folder.File(QStringLiteral("meter helper/Tarvomwd.exe")));
    EXPECT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n" + body);
    // The script is closed before it is run: its text must have left the buffer, and the system
    // may refuse to execute a file still open for writing.
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    return program.fileName();
}

class MwdImport : public ::testing::Test, public TImportDialogTest
{
protected:
    // The application data of a home folder of the test's own, so that no
    // other run shares the meter's file.
    MwdImport() { QStandardPaths::setTestModeEnabled(true); }
    ~MwdImport() override { QStandardPaths::setTestModeEnabled(false); }
    // Every test starts the download program, a child process.
    void SetUp() override { REQUIRE_CHILD_PROCESSES(); }

    // Shows the dialog with the program; the user presses button, and
    // "Finished" once the dialog is enabled again.
    TDateTime Use(const QString& program, QPushButton* Tfmwd::*button)
    {
        const auto user = User<Tfmwd>([this, button](Tfmwd& form) {
            form.Run().SetStartDelay(20);
            // Timeout is read when the dialog is shown, so a test must set it before calling Use.
            form.Run().SetTimeout(Timeout);
            (form.*button)->click();
            // Looked at right after the click, before the wait lets the event loop run on.
            EnabledWhileRunning = form.isEnabled();
            ProcessId = form.Run().ProcessId();
            // The wait keeps the event loop going, which the run needs to finish. Its 10000 ms
            // must stay longer than the time-out of the run itself, or the test gives up first.
            EXPECT_TRUE(QTest::qWaitFor([&form] { return !form.Run().IsBusy(); }, 10000));
            EXPECT_TRUE(form.isEnabled());
        });
        return OpenImportDialog<Tfmwd>(
            Editable(), [&program](Tfmwd& form) { form.Run().SetProgram(program); });
    }

    TempFolder Home;
    // Declared after Home, whose path it needs.
    TEnvironmentSwitch HomeSwitch{"HOME", Home.Path().toLocal8Bit()};
    TempFolder Folder;
    int Timeout = 5000;
    // Starts as true, so a test that expects false passes only if the dialog was really looked at
    // and found disabled.
    bool EnabledWhileRunning = true;
    qint64 ProcessId = 0;

private:
};

TEST_F(MwdImport, DownloadReadsTheFileTheProgramWrites)
{
    // The program must be given the command word and the whole path of the file.
    const QString program = WriteProgram(Folder,
        "[ \"$1\" = memorydownload ] || exit 1\n"
        "cat > \"$2\" <<'END'\n"
        "<mwd><Reading><pef>410</pef><dateandtime>02/03/2024 07:30</dateandtime></Reading>"
        "<Reading><pef>450</pef><dateandtime>01/03/2024 08:00</dateandtime></Reading></mwd>\n"
        "END\n");
    // This is the time of the second reading in the file, returned although that reading is
    // skipped as a duplicate.
    EXPECT_EQ(Use(program, &Tfmwd::Button1), EncodeDateTime(2024, 3, 1, 8, 0, 0, 0));
    EXPECT_FALSE(EnabledWhileRunning);
    EXPECT_EQ(Lines(Memo),
        Lines(QStringList({QStringLiteral("Loaded Spirometry Reading: 1"),
            QStringLiteral("Reading 2 already exists at 01/03/2024 08:00:00, skipping this reading.")})));
    EXPECT_EQ(Lines(Boxes), Lines(QStringList({QStringLiteral("1 records converted out of 2")})));
    // Two readings from the fixture and the one of 2 March make three.
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(MwdFileName(), Home.Path() + QStringLiteral("/.qttest/share/Tarvo/mwd.xml"));
}

TEST_F(MwdImport, ClearShowsTheProgramsMessageAndImportsNothing)
{
    const QString program = WriteProgram(Folder,
        "[ \"$1\" = memoryerase ] || exit 1\necho '<Message>Meter memory cleared</Message>' > \"$2\"\n");
    // A file of an earlier run is removed before the program starts.
    QFile old(MwdFileName());
    // Opening creates the file but not its folder, so the folder must already exist by now.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<mwd><Reading><pef>410</pef><dateandtime>02/03/2024 07:30</dateandtime></Reading></mwd>");
    old.close();

    EXPECT_EQ(Use(program, &Tfmwd::Button2), 0);
    EXPECT_EQ(Lines(Boxes), Lines(QStringList({QStringLiteral("Meter memory cleared")})));
    // Had the old file been read, its reading of 2 March would have made this 3.
    EXPECT_EQ(Count(), 2);
}

TEST_F(MwdImport, AProgramStillRunningAtTheTimeOutIsKilledAndNothingIsRead)
{
    // The file is complete before the program hangs, so a count of 2 shows that it is left unread
    // and not that it was missing. With exec, sleep takes over the shell's process id, so the kill
    // reaches it and leaves no child behind.
    const QString program = WriteProgram(Folder,
        "echo '<mwd><Reading><pef>410</pef><dateandtime>02/03/2024 07:30</dateandtime></Reading></mwd>' > "
        "\"$2\"\n"
        "exec sleep 60\n");
    Timeout = 300;
    EXPECT_EQ(Use(program, &Tfmwd::Button1), 0);
    EXPECT_EQ(
        Boxes, QStringList({QStringLiteral("Timeout when communicating with the Mini-Wright Digital")}));
    EXPECT_EQ(Count(), 2);
    ASSERT_GT(ProcessId, 0);
    // Signal 0 only asks whether the process exists. ESRCH means it is gone altogether, as an
    // ended process not yet waited for would still be found.
    EXPECT_EQ(::kill(pid_t(ProcessId), 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

TEST_F(MwdImport, AProgramThatCannotBeStartedIsSaidSo)
{
    // Does not go through Use, because there is no process to wait for: the failure must be known
    // when the click returns.
    const auto user = User<Tfmwd>([](Tfmwd& form) {
        form.Button1->click();
        EXPECT_FALSE(form.Run().IsBusy());
        EXPECT_TRUE(form.isEnabled());
    });
    EXPECT_EQ(
        OpenImportDialog<Tfmwd>(Editable(),
            [this](Tfmwd& form) { form.Run().SetProgram(Folder.File(QStringLiteral("Tarvomwd.exe"))); }),
        0);
    EXPECT_EQ(Lines(Boxes),
        Lines(QStringList(
            {QStringLiteral("Unable to launch program to communicate with the Mini Wright Digital.")})));
}

TEST_F(MwdImport, AProgramThatWritesNoFileIsReportedAsUnreadable)
{
    // The program ends with success, so only the absent file can reveal the failure. The count of
    // records is still shown, as 0 out of 0.
    const QString program = WriteProgram(Folder, "exit 0\n");
    EXPECT_EQ(Use(program, &Tfmwd::Button1), 0);
    EXPECT_EQ(Lines(Boxes),
        Lines(
            QStringList({QStringLiteral("Cannot communiate with Mini Wright Digital: Unable to read file \"")
                    + MwdFileName() + QStringLiteral("\""),
                QStringLiteral("0 records converted out of 0")})));
}

} // namespace
