/*
 * Checks the folder chooser: its button width, the shortened path in its status line, its starting
 * folders and whole runs of the dialog. Execute blocks until the dialog closes, so the tests act
 * from inside it: a handler of Initialized queues a timer, and the timer chooses a folder, clicks
 * and closes. Listeners are connected before Execute, since the signals arrive while it runs. An
 * accepted dialog changes the directory, and a cancelled one leaves it alone.
 */
#include "foundation/ui/BrowseFolder.h"

#include "foundation/ui/ConnectGuarded.h"

#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

TEST(BrowseFolder, CustomButtonWidthOfZeroOrLessIsTheDefault)
{
    TBrowseFolder browser;
    EXPECT_EQ(browser.CustomButtonWidth(), 75);
    // 1 is the smallest width kept as given, while 0 and -5 both fall back to 75.
    for (const auto& [given, kept] : {std::pair{0, 75}, {-5, 75}, {120, 120}, {1, 1}}) {
        browser.SetCustomButtonWidth(given);
        EXPECT_EQ(browser.CustomButtonWidth(), kept) << given;
    }
}

TEST(BrowseFolder, StatusLineShortensLongPaths)
{
    struct Case
    {
        const char* path;
        char separator;
        const char* shown;
    };
    // Folders are dropped from the root side until the rest is short enough. The first path has 43
    // characters, would still have 37 with only Documents replaced by dots, and comes to 29 once
    // Reports goes too. The last folder stays whole even if the result is long, as with the 41
    // characters of the fourth path. A single folder below the root leaves nothing to drop, so the
    // fifth path is unchanged.
    const Case cases[] = {
        {R"(C:\Documents\Reports\2019\March\Week1\Final)", '\\', R"(C:\...\2019\March\Week1\Final)"},
        {R"(C:\Documents\Reports\2019\March\Wee)", '\\', R"(C:\Documents\Reports\2019\March\Wee)"}, // 35
        {R"(C:\Documents\Reports\2019\March\Week1)", '\\', R"(C:\...\Reports\2019\March\Week1)"}, // 36
        {R"(C:\Data\AVeryVeryLongFolderNameIndeed12345)", '\\',
            R"(C:\...\AVeryVeryLongFolderNameIndeed12345)"},
        {R"(C:\AVeryVeryLongFolderNameIndeed1234567890)", '\\',
            R"(C:\AVeryVeryLongFolderNameIndeed1234567890)"},
        {"/home/clinician/Documents/Reports/2019/March", '/', "/.../Documents/Reports/2019/March"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenPathForStatus(c.path, QChar(c.separator)), QString(c.shown)) << c.path;
}

TEST(BrowseFolder, RootsWithoutAFolderOfTheirOwnStartAtHome)
{
    EXPECT_EQ(RootFolderPath(foDesktopExpanded), QDir::rootPath());
    for (TSHFolders root :
        {foControlPanel, foPrinters, foRecycleBin, foMyComputer, foNetwork, foNetworkNeighborhood})
        EXPECT_EQ(RootFolderPath(root), QDir::homePath()) << root;
    // Where these folders lie depends on the machine, so the test asks only that they exist.
    for (TSHFolders root : {foDesktop, foPersonal, foFonts, foPrograms})
        EXPECT_TRUE(QFileInfo(RootFolderPath(root)).isDir()) << root;
}

// A folder tree to choose from: alpha/beta and gamma.
struct TFolders
{
    // Must stay the first member: the initialisers of alpha and gamma below use it, and members
    // are initialised in the order of their declaration.
    TempFolder temp;
    QString alpha = temp.File("alpha");
    QString gamma = temp.File("gamma");

    TFolders()
    {
        // mkpath creates missing parents as well, so this one call makes both alpha and beta.
        QDir(temp.Path()).mkpath("alpha/beta");
        QDir(temp.Path()).mkpath("gamma");
    }
};

void PressOk(QDialog* dialog)
{
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

TEST(BrowseFolder, ExecuteReturnsTheFolderChosenInTheDialog)
{
    TFolders folders;
    TBrowseFolder browser;
    browser.SetDirectory(folders.alpha);
    browser.SetShowPathInStatusArea(true);
    browser.SetCustomButtonVisible(true);
    browser.SetCustomButtonType(btCheckBox);
    browser.SetCustomButtonCaption("Include sub-folders");
    // Zero asks for the default width, which the Initialized handler below sees as 75.
    browser.SetCustomButtonWidth(0);

    QString preselected;
    QStringList changes;
    int initialized = 0;
    ConnectGuarded(&browser, &TBrowseFolder::Initialized, &browser, [&](QDialog* dialog) {
        ++initialized;
        EXPECT_EQ(browser.Dialog(), dialog);
        preselected = browser.SelectedDirectory();
        EXPECT_EQ(browser.CustomButton()->width(), 75);
        EXPECT_EQ(browser.CustomButton()->text(), "Include sub-folders");
        // The timer lets the Initialized handler return first and then acts within the running
        // dialog. With the dialog as its context, the timer's handler is dropped if the dialog is
        // destroyed early.
        QTimer::singleShot(0, dialog, [&browser, dialog, &folders] {
            browser.SetSelectedDirectory(folders.gamma);
            const QString status = dialog->findChild<QLabel*>()->text();
            EXPECT_EQ(
                status, ShortenPathForStatus(QDir::toNativeSeparators(folders.gamma), QDir::separator()));
            browser.CustomButton()->click();
            PressOk(dialog);
        });
    });
    ConnectGuarded(
        &browser, &TBrowseFolder::SelectionChanged, &browser, [&](QDialog* dialog, const QString& directory) {
            EXPECT_EQ(browser.Dialog(), dialog);
            changes.append(directory);
        });

    ASSERT_TRUE(browser.Execute());
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(preselected, folders.alpha);
    // The preselected folder is reported as a change too, ahead of the one chosen later.
    EXPECT_EQ(changes, QStringList({folders.alpha, folders.gamma}));
    EXPECT_EQ(browser.Directory(), folders.gamma);
    EXPECT_EQ(browser.SelectedDirectory(), folders.gamma);
    EXPECT_EQ(browser.DisplayName(), "gamma");
    EXPECT_TRUE(browser.CustomButtonChecked());
    // The dialog can be reached only while Execute runs; the chosen folder and the state of the
    // check box remain readable afterwards.
    EXPECT_EQ(browser.Dialog(), nullptr);
}

TEST(BrowseFolder, CancelKeepsTheDirectoryAndThePushButtonReportsClicks)
{
    TFolders folders;
    TBrowseFolder browser;
    browser.SetDirectory(folders.alpha);
    browser.SetCustomButtonVisible(true);
    // With this set, EnableOK(false) below disables the custom button together with OK.
    browser.SetSyncCustomButton(true);
    int clicks = 0;
    int initialized = 0;
    ConnectGuarded(&browser, &TBrowseFolder::CustomButtonClicked, &browser, [&](QDialog* dialog) {
        EXPECT_EQ(browser.Dialog(), dialog);
        ++clicks;
    });
    ConnectGuarded(&browser, &TBrowseFolder::Initialized, &browser, [&](QDialog* dialog) {
        ++initialized;
        QTimer::singleShot(0, dialog, [&browser, dialog] {
            // The click has to come before EnableOK(false), because click() does nothing on a
            // disabled button.
            browser.CustomButton()->click();
            browser.EnableOK(false);
            EXPECT_FALSE(browser.CustomButton()->isEnabled());
            browser.SetCustomButtonCaption("Renamed");
            EXPECT_EQ(browser.CustomButton()->text(), "Renamed");
            dialog->reject();
        });
    });
    EXPECT_FALSE(browser.Execute());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(browser.Directory(), folders.alpha);
    // The next showing tells the same listeners once more, not once for each showing before.
    EXPECT_FALSE(browser.Execute());
    EXPECT_EQ(initialized, 2);
    // The click count also shows that the custom button is enabled again in the second showing,
    // although the first one ended with it disabled.
    EXPECT_EQ(clicks, 2);
}

} // namespace
