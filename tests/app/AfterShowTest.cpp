/*
 * Runs what the main form does after it is first shown: it applies the configured server address,
 * shows the log-on dialog and, after OK, may offer to upload local backups. The dialogs are
 * answered by handlers of the fixture, which also count log-ons and write down message boxes. Each
 * case has its own data folder and form, because the outcome depends on the files found there.
 */
#include "app/MainForm.h"
#include "server/HttpChannel.h"
#include "server/MessageAndUrlService.h"
#include "server/ServerTransport.h"
#include "session/ProgramOptions.h"
#include "tests/app/AppFixture.h"
#include "tests/app/IdleCommandRoutines.h"

#include <QDir>

namespace {

const QString BackupQuestion = QStringLiteral(
    "You have local backups that have not been saved on the internet. Do you want to save these now?");

class AfterShowTest : public AppTest
{
protected:
    AfterShowTest()
    {
        ProgramOptions().SetInternetWebServiceURL(QStringLiteral("http://127.0.0.1:9/tarvo/BIN"));
    }

    // Declared before the handler below, which appends to it.
    QStringList serverBoxes;
    TScopedServerMessageAndUrlHandler serverMessages{
        [this](const QString& caption, const QString&, const QString&) { serverBoxes.append(caption); }};
};

} // namespace

TEST_F(AfterShowTest, AppliesTheAddressThenLogsOnAndOffersBackupsOnlyAfterOK)
{
    struct Case
    {
        const char* name;
        QString backup;
        int logOn;
        bool uploadSet;
        int questions;
    };
    // The second case is the only one that meets all three conditions for the question: a KEB
    // file, an accepted log-on and upload routines in place. Each other case lacks one of them.
    const Case cases[] = {
        {"Cancel asks nothing more", QStringLiteral("a.KEB"), QDialog::Rejected, true, 0},
        {"OK with a backup asks once", QStringLiteral("a.KEB"), QDialog::Accepted, true, 1},
        {"OK without an upload asks nothing", QStringLiteral("a.KEB"), QDialog::Accepted, false, 0},
        {"OK without backups asks nothing", QStringLiteral("a.txt"), QDialog::Accepted, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder own;
        // Hides the fixture's data folder for this case, so a backup from an earlier case cannot
        // raise the question.
        TEnvironmentSwitch ownData("XDG_DATA_HOME", own.Path().toLocal8Bit());
        QDir(own.Path()).mkpath(QStringLiteral("Tarvo"));
        own.Write(QStringLiteral("Tarvo/") + c.backup, "backup");
        struct TUploads : TIdleCommandRoutines
        {
            int count = 0;
            void SaveLocalBackupsToInternet() override { ++count; }
        } routines;
        const TScopedMainCommandRoutines upload(c.uploadSet ? &routines : nullptr);
        TMainForm form;
        QString soapAtLogOn;
        // The cases share one fixture, so its counters start afresh each time.
        logOns = 0;
        boxes.clear();
        LogOn = [&](TVaskForm&) {
            // Read while the dialog is up, which shows that the address was applied before the
            // log-on and not after: the final BIN has become SOAP.
            soapAtLogOn = form.Transport().ROSOAPChannel().TargetUrl();
            return c.logOn;
        };
        // The fixture would answer No to a yes/no box, and the upload would never be counted.
        Answer = [](const QString&, uint32_t) { return IDYES; };

        form.aftershow();

        EXPECT_EQ(soapAtLogOn, QStringLiteral("http://127.0.0.1:9/tarvo/SOAP"));
        EXPECT_EQ(logOns, 1);
        EXPECT_EQ(boxes.size(), c.questions);
        if (c.questions) {
            EXPECT_TRUE(boxes[0].endsWith(QStringLiteral(" | ") + BackupQuestion));
        }
        EXPECT_EQ(routines.count, c.questions);
        EXPECT_TRUE(serverBoxes.isEmpty());
    }
}

TEST_F(AfterShowTest, AnAddressNotEndingInBinIsRefusedAndTheLogOnStillComes)
{
    ProgramOptions().SetInternetWebServiceURL(QStringLiteral("http://127.0.0.1:9/tarvo/bin/"));
    TMainForm form;
    form.aftershow();
    EXPECT_EQ(serverBoxes, QStringList({QStringLiteral("Invalid \"URL of the Tarvo Server\"")}));
    // The refused address is reported, yet the log-on dialog is still shown once.
    EXPECT_EQ(logOns, 1);
}
