/*
 * Runs the page setup dialog twice, once accepted and once rejected, and checks what reaches the
 * printer and what stays in Setup. Execute blocks, so the answer is queued before each call.
 */
#include "tests/foundation/report/ReportTestSupport.h"

#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QTimer>

TEST(ReportPageSetupDialog, MarginsGoThroughTheDialogInTheirUnits)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    TVaskReportPrinterTarget target(printer);
    TVaskReportPageSetupDialog dialog(printer);
    // The values are hundredths of a millimetre: 2000 is 20 mm.
    dialog.Setup = Margins(2000, 1000, 2000, 1000, pmMillimeters);
    // The timer fires inside the dialog's own event loop, where the dialog is the active modal
    // widget.
    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            static_cast<QDialog*>(modal)->accept();
    });
    ASSERT_TRUE(dialog.Execute(nullptr));
    // 20 mm is 0.787 inches; the margins come back as they went in.
    EXPECT_NEAR(printer.pageLayout().margins(QPageLayout::Inch).left(), 0.787, 0.01);
    EXPECT_EQ(dialog.Setup.MarginLeft, 2000);
    EXPECT_EQ(dialog.Setup.MarginTop, 1000);
    EXPECT_EQ(dialog.Setup.Units, pmMillimeters);

    QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            static_cast<QDialog*>(modal)->reject();
    });
    // A value unlike the accepted 2000 shows that cancelling does not bring the old margin back.
    dialog.Setup.MarginLeft = 500;
    EXPECT_FALSE(dialog.Execute(nullptr));
    EXPECT_EQ(dialog.Setup.MarginLeft, 500);
}
