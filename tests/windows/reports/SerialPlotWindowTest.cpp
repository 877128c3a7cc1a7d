/*
 * Tests the serial plot window: what its panel shows, when it refuses to draw, which
 * interpretations it turns back, what Copy delivers and when a new page setup rebuilds the printed
 * report. Each test fills a record from the report fixture, binds a window to it and judges the
 * outcome through the window's labels and screen report. A null first page means that nothing was
 * drawn, so the tests read it together with the no-data label. Where a message box is expected, a
 * scoped handler answers it and records its text.
 */
#include "windows/reports/SerialPlot.h"

#include "foundation/core/Finally.h"
#include "foundation/report/ReportPage.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/VaskPanel.h"
#include "record/Interpretation.h"
#include "record/TarvoOptions.h"
#include "reports/SerialPlotReport.h"
#include "tests/support/PngProbes.h"
#include "tests/support/ReportFixtures.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>

#include <memory>

namespace {

// The window is declared after the record, so it is destroyed first, while the record it is bound
// to still exists.
class SerialPlotWindow : public ::testing::Test
{
protected:
    // The fixture is added to whatever the record already holds, and the window sees the record
    // only once it is full. Warnings are suppressed before the record is handed over.
    void Bind(TReportFixture variant = TReportFixture::Standard)
    {
        FillReportFixture(record->Editable(), variant);
        window = std::make_unique<TfSerialPlot>(nullptr, nullptr);
        window->SetSupressWarnings(true);
        window->SetSerialSpirometryRecord(*record);
    }

    // Null both when there is no drawer and when the drawer has no pages.
    const TVaskReportPage* FirstPage() const
    {
        const TVaskReportScreenDrawer* drawer = window->ScreenReport().Drawer();
        return drawer && drawer->SequentialPageCount() > 0 ? drawer->getSequentialPage(0) : nullptr;
    }

    std::unique_ptr<TSpirometryRecordContainer> record = std::make_unique<TSpirometryRecordContainer>();
    std::unique_ptr<TfSerialPlot> window;
};

TEST_F(SerialPlotWindow, PanelHoldsTheFirstPageWithARimOf20)
{
    Bind();
    EXPECT_TRUE(window->lblNoData->isHidden());
    EXPECT_FALSE(window->sbGraph->isHidden());
    const TVaskReportPage* page = FirstPage();
    ASSERT_NE(page, nullptr);
    // The rim of 20 lies on both sides, so each dimension grows by 40.
    EXPECT_EQ(window->pnlGraph->size(), QSize(page->getMetafileWidth() + 40, page->getMetafileHeight() + 40));
    // 42 days at 7 days a graph.
    EXPECT_EQ(window->ScreenReport().Graphs().Count(), 6);
    // Calendar days, with the readings marked excluded left out.
    EXPECT_TRUE(window->Interpretation().ExcludeReadings());
    EXPECT_FALSE(window->Interpretation().Day());
    window->resize(900, 700);
    SaveForReview(window->grab().toImage(), QStringLiteral("serial-plot-window"));
}

// The window's checks: analysed days, a valid analysis, a range of readings
// of at most 100 major units and fewer than 2000 days. Markers out of order
// only bring the warning.
TEST_F(SerialPlotWindow, NoDataToShowExactlyWhenTheRecordFailsTheChecks)
{
    struct TCase
    {
        // An extraReading of 0 adds nothing to the fixture.
        TReportFixture variant;
        float extraReading;
        bool fails;
    };
    for (const TCase c : {TCase{TReportFixture::Empty, 0, true}, TCase{TReportFixture::Standard, 2540, true},
             TCase{TReportFixture::FailsRecordChecks, 0, false}}) {
        record = std::make_unique<TSpirometryRecordContainer>();
        // Added before Bind, so the window's first judgement of the record already includes it.
        // The Standard fixture passes on its own in the other tests, so the 2540 alone makes this
        // case fail.
        if (c.extraReading > 0)
            record->Editable().AddReading(ReportFixtureDay(4) + 0.5, {c.extraReading}, {ortPEF});
        Bind(c.variant);
        EXPECT_EQ(window->lblNoData->isHidden(), !c.fails);
        EXPECT_EQ(window->sbGraph->isHidden(), c.fails);
        EXPECT_EQ(FirstPage() == nullptr, c.fails);
    }
}

TEST_F(SerialPlotWindow, DayCuttingStepsAreSwitchedOffWithOneMessage)
{
    Bind();
    // The second pass uses the same window, which shows that the message comes at each attempt and
    // not just at the first.
    for (const bool tft : {false, true}) {
        QStringList shown;
        const TScopedMessageBoxHandler boxes([&](const QString&, const QString& text, uint32_t) {
            shown << text;
            return IDOK;
        });
        TInterpretationContainer wanted;
        // Starting from the window's own settings leaves the one day-cutting step as the only
        // difference.
        wanted.Editable().Copy(window->Interpretation());
        if (tft)
            wanted.Editable().SetTFT(true);
        else
            wanted.Editable().SetDay(true);
        window->setInterpretation(wanted.Locked());
        // Comparing the whole list also fails on a second message.
        EXPECT_EQ(shown,
            QStringList({"Day Interpretation and 2 Rest Day 5 Work Day Interpretations are not allowed "
                         "for the serial plot."}));
        EXPECT_FALSE(window->Interpretation().Day());
        EXPECT_FALSE(window->Interpretation().TFT());
        EXPECT_NE(FirstPage(), nullptr);
    }
}

TEST_F(SerialPlotWindow, CopyPutsThePageOnTheClipboardAndNamesItsSize)
{
    Bind();
    const TVaskReportPage* page = FirstPage();
    ASSERT_NE(page, nullptr);
    QStringList shown;
    const TScopedMessageBoxHandler boxes([&](const QString&, const QString& text, uint32_t) {
        shown << text;
        return IDOK;
    });
    ASSERT_TRUE(window->CanEditCopy());
    window->EditCopy();
    const QImage copied = QGuiApplication::clipboard()->image();
    // The copy has the size of the bare page, without the panel's rim.
    EXPECT_EQ(copied.size(), QSize(page->getMetafileWidth(), page->getMetafileHeight()));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QString::number(page->getMetafileHeight())));
}

TEST_F(SerialPlotWindow, PageSetupChangesRebuildThePrintedReportOnlyWithPageScaling)
{
    Bind();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    TVaskReportPageSetupDialog setup(printer);
    setup.Setup = {1000, 1000, 1000, 1000, pmMillimeters};
    const bool before = TarvoOptions().SPUsePageScaling();
    // The options outlive this test, so the old value is put back however the test ends.
    const TFinally restore([before] { TarvoOptions().SetSPUsePageScaling(before); });
    for (const bool scaling : {false, true}) {
        TarvoOptions().SetSPUsePageScaling(scaling);
        // The pointers start as null in each pass, so a non-null value afterwards can only come
        // from the call.
        TVaskReportDocument* document = nullptr;
        TVaskReportStyle* style = nullptr;
        TVaskReportPrinterDrawer* drawer = nullptr;
        window->RedrawVaskReport(setup, document, style, drawer);
        EXPECT_EQ(document != nullptr, scaling);
        EXPECT_EQ(style != nullptr, scaling);
        EXPECT_EQ(drawer != nullptr, scaling);
    }
}

} // namespace
