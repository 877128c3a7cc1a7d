/*
 * Runs the options dialog as a user would and checks what reaches the stored options. The
 * fixture's Show opens the form, lets a callback work the controls, presses OK or Cancel and
 * returns the modal result. The options are global to the program, so the fixture resets them
 * around each test and keeps the settings in a file of its own. Stored turns them into bytes, so
 * that a whole set can be compared at once.
 */
#include "windows/base/OptionsForm.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/ShowModal.h"
#include "record/ModelMessages.h"
#include "record/TarvoOptions.h"
#include "session/BuiltInAddresses.h"
#include "session/ProgramOptions.h"
#include "session/TarvoOptionsRegistry.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/base/RecentFileCounts.h"
#include "windows/base/UpDown.h"

#include "tests/support/OwnSettings.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace {

// Keeps the two counts in memory, starting at 4 shown and 8 stored, so a test can see exactly
// which of them the dialog changed.
struct TRecentFiles : IRecentFileCounts
{
    int Display = 4;
    int Store = 8;
    int MaxMRUDisplayCount() const override { return Display; }
    void SetMaxMRUDisplayCount(int count) override { Display = count; }
    int MaxMRUStoreCount() const override { return Store; }
    void SetMaxMRUStoreCount(int count) override { Store = count; }
};

class OptionsFormTest : public ::testing::Test
{
protected:
    // Earlier tests may have changed the global options, so each test starts from the reset
    // values.
    OptionsFormTest() { ResetTarvoOptions(); }
    ~OptionsFormTest() override
    {
        // The switch is a global returned by reference; one test turns it off, and later tests
        // need it on.
        EPRUserInterfaceSwitch() = true;
        ResetTarvoOptions();
    }

    // Shows the dialog; the user does what act does, then presses OK or Cancel.
    int Show(const std::function<void(TfOptions&)>& act, bool ok, IRecentFileCounts* recentFiles = nullptr)
    {
        // Runs inside ShowModal in place of the user. The callback comes before the click, so its
        // checks see the form as shown and its edits are there when OK reads them.
        const TScopedShowModalHandler user([&](TVaskForm& shown) {
            auto& form = dynamic_cast<TfOptions&>(shown);
            act(form);
            (ok ? form.OK : form.Cancel)->click();
            return form.result();
        });
        // Paired with FreeForm below, so the form must not be used after the result has been
        // taken.
        auto* form = TCachedForm::CreateForm<TfOptions>();
        // A null recentFiles means the program has no list of recent files; the dialog must cope
        // with that.
        const int result = form->ShowModal(recentFiles);
        form->FreeForm();
        return result;
    }

    // Every stored option, as the settings file holds them.
    QByteArray Stored()
    {
        // The options live in two separate objects. Both are written out first, because the text
        // returned comes from the settings file alone.
        ProgramOptions().Save();
        SaveOptionsToRegistry(TarvoOptions());
        return settings.Text();
    }

    // Fixes the decimal point, so 2.5 shows as "2.50" whatever the locale of the machine.
    const ScopedLocale c{QLocale::c()};
    TOwnSettings settings;
};

} // namespace

TEST_F(OptionsFormTest, ShowsFourTabsFilledFromTheOptions)
{
    ProgramOptions().SetInternetWebServiceURL("https://records.example/bin");
    TarvoOptions().SetSPDaysPerPage(9);
    TarvoOptions().SetSPCMsPerDay(2.5f);
    const int result = Show(
        [](TfOptions& form) {
            QStringList visible;
            // Hidden tabs still count in the tab widget, so they have to be filtered out before
            // the titles are compared.
            for (int i = 0; i < form.OptionsPC->count(); ++i)
                if (form.OptionsPC->isTabVisible(i))
                    visible.append(form.OptionsPC->tabText(i));
            EXPECT_EQ(visible, QStringList({"Internet", "Printing", "Analysis", "Serial Plot"}));
            EXPECT_EQ(form.OptionsPC->currentWidget(), form.tsinternet);
            EXPECT_EQ(form.windowTitle(), "Please select options ...");
            EXPECT_EQ(form.edtwebserviceurl->text(), "https://records.example/bin");
            EXPECT_EQ(form.neDaysPerGraph->text(), "9");
            // The number is shown with two decimals, while the days per page above is a whole
            // number.
            EXPECT_EQ(form.neCMsPerDay->text(), "2.50");
            EXPECT_TRUE(form.cbHourlyErrorBars->isChecked());
            EXPECT_FALSE(form.cbHideComplexScores->isChecked());
            // The arrows step the number.
            form.udDaysPerGraph->UpButton->click();
            EXPECT_EQ(form.neDaysPerGraph->text(), "10");
            // Leaves another tab in front when the dialog closes, so that the second Show proves
            // it returns to the first.
            form.OptionsPC->setCurrentWidget(form.tsSerialPlot);
        },
        false);
    EXPECT_EQ(result, mrCancel);
    // Shown again, it opens on the first tab.
    Show([](TfOptions& form) { EXPECT_EQ(form.OptionsPC->currentWidget(), form.tsinternet); }, false);
}

TEST_F(OptionsFormTest, OkStoresTheControls)
{
    struct Case
    {
        const char* daysPerGraph;
        int stored;
    };
    // The days per page never go below 1: "0", an empty field and "-2" are all stored as 1, while
    // "12" is kept.
    for (const Case c : {Case{"0", 1}, Case{"", 1}, Case{"-2", 1}, Case{"12", 12}}) {
        SCOPED_TRACE(c.daysPerGraph);
        const int result = Show(
            [&c](TfOptions& form) {
                form.neDaysPerGraph->setText(c.daysPerGraph);
                form.neCMsPerDay->setText("0");
                form.neCMsPerReading->setText("1.25");
                form.edtwebserviceurl->setText(" https://x/bin ");
                form.edtpersonalfile->setText("/shared/details.kpd");
                form.cbReverseOrder->setChecked(true);
                form.cbHourlyErrorBars->setChecked(false);
                form.edtDefaultDirectory->setText("/data/records  ");
            },
            true);
        EXPECT_EQ(result, mrOk);
        EXPECT_EQ(TarvoOptions().SPDaysPerPage(), c.stored);
        // Unlike the days, this length has no lower limit of 1, so 0 is stored as it is.
        EXPECT_EQ(TarvoOptions().SPCMsPerDay(), 0.0f);
        // 1.25 has an exact binary form, so the float can be compared without a tolerance.
        EXPECT_EQ(TarvoOptions().SPCMsPerReadingInterval(), 1.25f);
        EXPECT_FALSE(TarvoOptions().HideHourlyErrorBars());
        EXPECT_EQ(TarvoOptions().GetUIMode(), uimBasic);
        // The spaces around the address are trimmed.
        EXPECT_EQ(ProgramOptions().InternetWebServiceURL(), "https://x/bin");
        EXPECT_EQ(ProgramOptions().InternetPersonalDetailsFilename(), "/shared/details.kpd");
        EXPECT_TRUE(ProgramOptions().ReversePrinting);
        // The trailing spaces go and a slash is added, so a file name can be appended directly.
        EXPECT_EQ(ProgramOptions().DefaultDirectory, "/data/records/");
    }
}

TEST_F(OptionsFormTest, CancelLeavesEveryOptionAsItWas)
{
    // Taken after a save, as the second snapshot is, so the two differ only if Cancel let a change
    // through.
    const QByteArray before = Stored();
    TRecentFiles recent;
    Show(
        [](TfOptions& form) {
            form.edtwebserviceurl->setText("https://elsewhere/bin");
            form.neDaysPerGraph->setText("30");
            form.neCMsPerDay->setText("9");
            form.MRUShow->setText("1");
            // Toggling changes each box whatever its starting state, so a box that was stored by
            // mistake would show.
            for (QCheckBox* box : {form.cbReverseOrder, form.cbPrintSafe, form.cbHideComplexScores,
                     form.cbHourlyErrorBars, form.cbUsePageScaling})
                box->toggle();
            // click() also emits clicked, which setChecked would not, so anything tied to the
            // user's click runs before the Cancel as well.
            form.cbUseEPR->click();
        },
        false, &recent);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(recent.Display, 4);
}

TEST_F(OptionsFormTest, RecentFileCountsAreShownAndStoredWhenThereIsAList)
{
    TRecentFiles recent;
    Show(
        [](TfOptions& form) {
            EXPECT_EQ(form.MRUShow->text(), "4");
            EXPECT_EQ(form.MRUStore->text(), "8");
            form.MRUShow->setText("6");
        },
        true, &recent);
    EXPECT_EQ(recent.Display, 6);
    // The store count was not edited, so OK writes back the 8 it was shown with.
    EXPECT_EQ(recent.Store, 8);
    // Without a list the field stays blank, and OK must still work with nowhere to store the
    // counts.
    Show([](TfOptions& form) { EXPECT_EQ(form.MRUShow->text(), ""); }, true);
}

TEST_F(OptionsFormTest, WithTheEprSwitchOffTheEprOptionsKeepTheirValues)
{
    ProgramOptions().SetEPRConnectionString("DRIVER={SQLite3};Database=/a.db");
    ProgramOptions().SetDemographicConnectionString("DRIVER={SQLite3};Database=/b.db");
    // Turned off before the form opens; the fixture's destructor turns it on again.
    EPRUserInterfaceSwitch() = false;
    Show(
        [](TfOptions& form) {
            // The controls can still be set from code, so OK itself must leave their contents
            // aside: the tick and both strings are dropped.
            form.cbUseEPR->setChecked(true);
            form.edtEPRConnectionString->setText("x");
            form.edtDemographicConnectionString->setText("y");
        },
        true);
    EXPECT_FALSE(ProgramOptions().UseEPR());
    EXPECT_EQ(ProgramOptions().EPRConnectionString(), "DRIVER={SQLite3};Database=/a.db");
    EXPECT_EQ(ProgramOptions().DemographicConnectionString(), "DRIVER={SQLite3};Database=/b.db");
}

TEST_F(OptionsFormTest, TickingTheEprFillsEmptyConnectionStringsAndOkRunsTheCheck)
{
    QStringList told;
    // Collects the messages and answers OK at once, so the connection check cannot wait for a
    // user.
    const TScopedModelMessageHandler messages([&told](const QString& text, TModelMessageButtons) {
        told.append(text);
        return TModelMessageAnswer::OK;
    });
    Show(
        [](TfOptions& form) {
            // Filled in before the tick, to show that only an empty connection string gets the
            // built-in value.
            form.edtDemographicConnectionString->setText("DRIVER={SQLite3};Database=/mine.db");
            form.cbUseEPR->click();
            EXPECT_EQ(form.edtEPRConnectionString->text(), BuiltInEPRConnectionString());
            EXPECT_EQ(form.edtDemographicConnectionString->text(), "DRIVER={SQLite3};Database=/mine.db");
            // The field masks what it displays, but text() still returns the real string, as
            // compared above.
            EXPECT_EQ(form.edtEPRConnectionString->echoMode(), QLineEdit::Password);
        },
        true);
    EXPECT_TRUE(ProgramOptions().UseEPR());
    EXPECT_EQ(ProgramOptions().EPRConnectionString(), BuiltInEPRConnectionString());
    EXPECT_EQ(told,
        QStringList({"Cannot connect to the EPR, please check the connection string. The EPR link is "
                     "not installed."}));
    // The failed check does not undo the choice: UseEPR stays on, and only the availability is
    // false.
    EXPECT_FALSE(ProgramOptions().EPRAvailable());
}

TEST_F(OptionsFormTest, ThePersonalDetailsFileIsChosenInTheSharedDialog)
{
    // The button uses the shared dialog, which has to exist before it is pressed.
    const TGlobalFileDialogs dialogs;
    ProgramOptions().SetInternetPersonalDetailsFilename(settings.File("old.kpd"));
    QString proposed;
    const TScopedFileDialogRunner chooser([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Please choose a patient details file");
        EXPECT_EQ(dialog.nameFilters(), QStringList({"Tarvo Patient Details File (*.KPD *.kpd)"}));
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        // The dialog opens on the file the option already names, here old.kpd.
        proposed = dialog.selectedFiles().value(0);
        dialog.selectFile(settings.File("new.kpd"));
        return true;
    });
    // The file dialog opens from within the options form, so the chooser above runs while Show's
    // handler is still active; the OK that follows stores the new path.
    Show([](TfOptions& form) { form.sbchoosepersonalfile->click(); }, true);
    EXPECT_EQ(proposed, settings.File("old.kpd"));
    EXPECT_EQ(ProgramOptions().InternetPersonalDetailsFilename(), settings.File("new.kpd"));
}
