/*
 * Runs ChooseWorkbookFile with a runner in place of the user, which notes how the file dialog is
 * set up and then accepts a file or cancels.
 */
#include "session/WorkbookShowing.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/base/SessionDialogsInWindows.h"

#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

TEST(WorkbookSaveDialog, AsksWhereToKeepAnExcelWorkbook)
{
    const TSessionDialogsInWindows dialogs;
    QString filter, suffix;
    bool saving = false;
    TScopedFileDialogRunner runner([&](QFileDialog& dialog) {
        filter = dialog.nameFilters().join(u';');
        suffix = dialog.defaultSuffix();
        saving = dialog.acceptMode() == QFileDialog::AcceptSave;
        dialog.selectFile(QStringLiteral("/tmp/study.xlsx"));
        return true;
    });
    EXPECT_EQ(ChooseWorkbookFile(), "/tmp/study.xlsx");
    EXPECT_EQ(filter, "Excel Workbook (*.xlsx)");
    EXPECT_EQ(suffix, "xlsx");
    EXPECT_TRUE(saving);

    // Made while the first runner is still in scope, this one answers the second call; false means
    // cancelled, which gives an empty name.
    const TScopedFileDialogRunner cancel([](QFileDialog&) { return false; });
    EXPECT_EQ(ChooseWorkbookFile(), "");
}

} // namespace
