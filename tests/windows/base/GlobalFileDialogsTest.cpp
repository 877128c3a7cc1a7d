/*
 * Checks the shared file dialogs, which can be fetched only while a TGlobalFileDialogs object is
 * alive: their captions, filters and modes, the exception raised outside that lifetime, and the
 * path ChooseCsvFile returns. A TScopedFileDialogRunner stands in for the user: its callback gets
 * the dialog that would be shown, and the bool it returns means accept or cancel.
 */
#include "windows/base/GlobalFileDialogs.h"
#include "foundation/core/Exceptions.h"
#include "session/CsvSave.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFileDialog>

TEST(GlobalFileDialogs, EachDialogHasItsTitleFilterAndExtension)
{
    // Has to be built before the table, whose initialisers already fetch the dialogs.
    const TGlobalFileDialogs dialogs;
    struct Case
    {
        QFileDialog& dialog;
        const char* title;
        const char* filter;
        const char* suffix;
        QFileDialog::AcceptMode mode;
    };
    const Case cases[] = {
        {SaveKDFDialog(), "Please enter a filename ...", "Old format Tarvo Files (*.KDF *.kdf)", "KDF",
            QFileDialog::AcceptSave},
        {SaveKXFDialog(), "Please enter a filename ...", "Tarvo Files (*.KXF *.kxf)", "KXF",
            QFileDialog::AcceptSave},
        {OpenKPDDialog(), "Please choose a patient details file", "Tarvo Patient Details File (*.KPD *.kpd)",
            "KPD", QFileDialog::AcceptOpen},
        {SaveKPDDialog(), "Please choose a patient details file", "Tarvo Patient Details File (*.KPD *.kpd)",
            "KPD", QFileDialog::AcceptSave},
        {CSVSaveDialog(), "Save As", "Comma Separated Variables (*.CSV *.csv)", "CSV",
            QFileDialog::AcceptSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(c.dialog.windowTitle(), c.title);
        EXPECT_EQ(c.dialog.nameFilters(), QStringList({c.filter}));
        EXPECT_EQ(c.dialog.defaultSuffix(), c.suffix);
        EXPECT_EQ(c.dialog.acceptMode(), c.mode);
        // The overwrite question is the callers' own.
        EXPECT_TRUE(c.dialog.testOption(QFileDialog::DontConfirmOverwrite));
    }
}

TEST(GlobalFileDialogs, ReachingThemBeforeStartUpOrAfterShutDownRaises)
{
    EXPECT_THROW(SaveKXFDialog(), Exception);
    {
        const TGlobalFileDialogs dialogs;
        EXPECT_NO_THROW(SaveKXFDialog());
    }
    EXPECT_THROW(OpenKPDDialog(), Exception);
}

TEST(GlobalFileDialogs, TheCsvSaveDialogAnswersWhereTheExportsWrite)
{
    // With no dialogs alive the answer is an empty string; the exception does not get out.
    EXPECT_EQ(ChooseCsvFile(), QString());
    const TGlobalFileDialogs dialogs;
    {
        const TScopedFileDialogRunner chooses([](QFileDialog& dialog) {
            // Comparing addresses shows that the shared dialog is used, not another one set up
            // alike.
            EXPECT_EQ(&dialog, &CSVSaveDialog());
            dialog.selectFile(QStringLiteral("/tmp/patients.CSV"));
            return true;
        });
        EXPECT_EQ(ChooseCsvFile(), QStringLiteral("/tmp/patients.CSV"));
    }
    // The shared dialog was given a path just above, so a cancel must win over any selection left
    // in it.
    const TScopedFileDialogRunner cancels([](QFileDialog&) { return false; });
    EXPECT_EQ(ChooseCsvFile(), QString());
}
