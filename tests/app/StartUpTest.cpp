/*
 * Runs the whole program through TarvoStartUp and looks at it from inside. The run lasts until the
 * main window closes, so the work is done in the fixture's LogOn handler, which is called when the
 * program puts up a dialog: there the test finds the window through ShellHooks, notes or operates
 * what it needs and posts the close that ends the run. What was noted is compared after RunTarvo
 * has returned.
 */
#include "app/MainCommands.h"
#include "app/MainForm.h"
#include "app/TarvoStartUp.h"
#include "foundation/report/ReportDrawer.h"
#include "record/ModelMessages.h"
#include "server/LoginState.h"
#include "session/ShellHooks.h"
#include "tests/app/AppFixture.h"
#include "windows/server/ChooseAuditSchemePatient.h"

#include <QLabel>
#include <QMenuBar>
#include <QTimer>

namespace {

struct TSeen
{
    QString title;
    bool maximised = false;
    QStringList menus;
    QString help;
    QString record, reading, interpretation;
};

// The program's run, as started without arguments.
int RunTarvo()
{
    int argc = 1;
    // The argument list takes writable characters, hence an array instead of a literal, and it
    // ends with a null pointer as main's does.
    char name[] = "tarvo";
    char* argv[] = {name, nullptr};
    return TarvoStartUp(argc, argv);
}

} // namespace

// The program comes up maximised under its title with its empty menus and
// panels, offers the log-on once, and closing the window ends the run with
// the recent files and the options written to the settings.
TEST_F(AppTest, StartsShowsTheMainWindowAndSavesTheSettingsAtExit)
{
    TSeen seen;
    LogOn = [&](TVaskForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Login"));
        auto* window = qobject_cast<TMainForm*>(ShellHooks().MainWindow());
        if (!window)
            return int(QDialog::Rejected);
        seen.title = window->windowTitle();
        seen.maximised = window->isMaximized();
        for (QAction* menu : window->menuBar()->actions())
            if (menu->isVisible())
                seen.menus.append(menu->text());
        seen.help = window->pf1forhelp->text();
        seen.record = window->lcurrentrecord->text();
        seen.reading = window->pReading->text();
        seen.interpretation = window->pInterpretation->text();
        // The record model's messages and the report engine's errors reach the message box.
        ShowModelMessage(QStringLiteral("PEF 400 at 12:00 is already entered."));
        // Setting a notifier is what hands back the installed one, so it is swapped for null and
        // put back at once before being called.
        const TVaskReportErrorNotifier notifier = setReportErrorNotifier(nullptr);
        setReportErrorNotifier(notifier);
        if (notifier)
            notifier(QStringLiteral("The table does not fit on the page."));
        // Posted, not called directly: the handler is still inside the log-on, and the close has
        // to wait for the event loop.
        QTimer::singleShot(0, window, &QWidget::close);
        return int(QDialog::Rejected);
    };

    EXPECT_EQ(RunTarvo(), 0);

    EXPECT_EQ(logOns, 1);
    EXPECT_EQ(boxes,
        QStringList({"Tarvo February 2020 | PEF 400 at 12:00 is already entered.",
            "Tarvo February 2020 | The table does not fit on the page."}));
    EXPECT_EQ(seen.title, QStringLiteral("Tarvo February 2020"));
    EXPECT_TRUE(seen.maximised);
    EXPECT_EQ(seen.menus, QStringList({"&File", "&Edit", "&View", "&Tools", "&Window", "&Help"}));
    EXPECT_EQ(seen.help, QStringLiteral("F1 - Help"));
    EXPECT_EQ(seen.record, QString());
    EXPECT_EQ(seen.reading, QString());
    EXPECT_EQ(seen.interpretation, QString());
    const QString settings = QString::fromUtf8(SettingsText());
    EXPECT_TRUE(settings.contains(QStringLiteral("/MRU]"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral(R"("ReversePrinting"="No")"))) << settings.toStdString();
    // Tests the hook itself without calling it: after the run it must be empty again.
    EXPECT_FALSE(ShellHooks().MainWindow);
}

// "Tarvo Audit Patient Data" waits for the log-on; then, with no server
// patient anywhere, it opens the audit-scheme patient chooser.
TEST_F(AppTest, TheAuditPatientDataCommandOpensTheAuditSchemeChooserOnceLoggedOn)
{
    // The starting values are the opposite of the expected ones, so the test cannot pass if the
    // handler never gets this far.
    bool visible = false, enabledLoggedOff = true, enabledLoggedOn = false, chooserShown = false;
    LogOn = [&](TVaskForm& form) {
        // Execute() below opens the chooser while this handler is still running, so the handler is
        // entered a second time. Checking for the chooser first tells the two dialogs apart.
        if (dynamic_cast<Tfchoosepatientanonymousdetails*>(&form)) {
            chooserShown = true;
            return int(QDialog::Rejected);
        }
        auto* window = qobject_cast<TMainForm*>(ShellHooks().MainWindow());
        if (!window)
            return int(QDialog::Rejected);
        TMainCommand& command = window->Commands()[QStringLiteral("actnViewClinicalAuditData")];
        window->RunUpdatePass();
        visible = command.Visible();
        enabledLoggedOff = command.Enabled();
        CurrentLoginInfo() = ttarvologininfo{};
        // The command takes up the new log-on state in an update pass, so each state needs a pass
        // of its own before Enabled() is read.
        window->RunUpdatePass();
        enabledLoggedOn = command.Enabled();
        command.Execute();
        CurrentLoginInfo().reset();
        QTimer::singleShot(0, window, &QWidget::close);
        return int(QDialog::Rejected);
    };

    EXPECT_EQ(RunTarvo(), 0);

    EXPECT_TRUE(visible);
    EXPECT_FALSE(enabledLoggedOff);
    EXPECT_TRUE(enabledLoggedOn);
    EXPECT_TRUE(chooserShown);
}
