/*
 * Checks the serial plot report on the screen and in print. The screen test builds graphs from a
 * six-week record and reads the day labels drawn by one of them. The print test starts a child run
 * of this program, which writes two PDF files into a temporary folder named by an environment
 * variable, and then reads these files with the poppler tools to check page count, footers and
 * graph positions. Two fixtures supply the data: the six-week record and a short one with equal
 * readings.
 */
#include "reports/SerialPlotReport.h"
#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/widgets/ReportPageSetupDialog.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/ChildProcesses.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/PngProbes.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/ReportFixtures.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The six-week record analysed on calendar days.
struct TSixWeeks
{
    TSixWeeks()
    {
        // The record is filled first, then its interpretation goes into the interpreter, and the
        // calculation comes last because it works from both.
        FillReportFixture(record.Editable());
        analysis.Interpreter().setInterpretation(
            record.Locked().Demographic().SolarInterpretation(), record.Locked());
        analysis.Calculate(record.Locked(), nullptr);
    }

    // Members are destroyed in reverse order, so the analysis goes before the record it was
    // calculated from.
    TSpirometryRecordContainer record;
    TCalculateTarvo2bScore analysis;
};

// Three days whose readings are all 400.
struct TAllEqual
{
    // Writes four entries for each of the three days, twelve lines in all, and then analyses them
    // in the same order as the six-week fixture.
    TAllEqual()
    {
        QStringList lines;
        for (const QString day : {"1", "2", "3"})
            lines << "w " + day + " 07:00"
                  << "r " + day + " 08:00 400"
                  << "r " + day + " 20:00 400"
                  << "b " + day + " 23:00";
        record.Fill(lines);
        analysis.Interpreter().setInterpretation(
            record.Patient().Demographic().SolarInterpretation(), record.Patient());
        analysis.Calculate(record.Patient(), nullptr);
    }

    TAnalysisRecord record;
    TCalculateTarvo2bScore analysis;
};

// Prints the report to the PDF file on landscape A4 with margins of 10 mm.
void PrintSerialPlot(const QString& pdf, const TCalculateTarvo2bScore& analysis,
    const TSpirometryRecordReadOnly& record, int graphsPerPage, int daysPerPage)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    TVaskReportPageSetupDialog pageSetup(printer);
    // With this unit the margins are in hundredths of a millimetre: 1000 is 10 mm.
    pageSetup.Setup = {1000, 1000, 1000, 1000, pmMillimeters};
    TSerialPlotPrinter report;
    // The report must be built before its document is drawn, and drawn before it is printed. The
    // drawer, document and style all come from this one report object, so it has to live until
    // Print returns.
    report.UpdateReport(pageSetup, true, graphsPerPage, daysPerPage, 7, 1, 1, analysis, record);
    report.Drawer()->DrawDocument(report.Document(), report.Style(), pageSetup.Setup);
    report.Drawer()->Print(false, -1, -1, 1, true, false);
}

// Waits at most 60 seconds and returns the standard output only. A tool that cannot start gives an
// empty string, which then fails the caller's checks on the text.
QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The yMin of every word of the page equal to the text, from pdftotext -bbox-layout.
std::vector<double> WordTops(const QString& bbox, int page, const QString& word)
{
    // The piece before the first "<page " is the document's head, at index 0, so page 1 is at
    // index 1 and page numbers can be used as they are.
    const QStringList pages = bbox.split(QStringLiteral("<page "));
    std::vector<double> tops;
    // A page beyond the last gives an empty list, so callers check the size before they index it.
    if (page >= pages.size())
        return tops;
    // The pattern skips the attributes after yMin and ends with the "<" of the closing tag, so
    // "Page" does not match a word such as "Pages". The word is escaped because it may hold
    // characters with a meaning in a pattern.
    const QRegularExpression pattern(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\"[^>]*>")
        + QRegularExpression::escape(word) + "<");
    auto matches = pattern.globalMatch(pages[page]);
    while (matches.hasNext())
        tops.push_back(matches.next().captured(1).toDouble());
    return tops;
}

} // namespace

TEST(SerialPlotReport, DaysPerGraphBelowOneDrawOneDayPerGraph)
{
    TSixWeeks fixture;
    ReferenceDevice screen(96, 96, 1000, 1000);
    TSerialPlotScreen report;
    // Zero days per graph counts as one, so the 42 days give 42 graphs; seven days per graph give
    // 42 / 7 = 6.
    report.UpdateReport(screen, 96, 0, 1, 1, fixture.analysis, fixture.record.Locked());
    EXPECT_EQ(report.Graphs().Count(), 42);
    report.UpdateReport(screen, 96, 7, 1, 1, fixture.analysis, fixture.record.Locked());
    ASSERT_EQ(report.Graphs().Count(), 6);
    report.Draw();
    ASSERT_NE(report.Drawer(), nullptr);
    ASSERT_GE(report.Drawer()->SequentialPageCount(), 1);

    // Seven day columns per graph: the second graph shows 10 to 16 March.
    TRecordingPaintDevice device(96);
    {
        // The inner block ends the painter before the recorded texts are read.
        QPainter painter(&device);
        TGraphCanvas canvas(painter);
        TGraph& graph = report.Graphs().getByIndex(1)->Drawer();
        graph.GraphSize(canvas);
        graph.DrawGraph(0, 0, canvas);
    }
    // A two-digit day label is drawn with a leading space, such as " 10", so length 3 and the
    // space pick the labels out of the other texts. The graph at index 1 starts seven days after
    // the record's first day.
    QStringList days;
    for (const QString& text : device.Texts())
        if (text.size() == 3 && text.startsWith(u' '))
            days << text;
    EXPECT_EQ(days, QStringList({" 10", " 11", " 12", " 13", " 14", " 15", " 16"}));
    SaveForReview(RenderPictureToImage(*report.Graphs().getByIndex(1)->Metafile()), "serial-plot-screen");
}

// The PDFs are written by a child run of this test program.
TEST(SerialPlotReportPdf, PagesHoldTheirGraphsStackedWithTheFooter)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    REQUIRE_INSTALLED(!pdfinfo.isEmpty() && !pdftotext.isEmpty(), "pdfinfo", "poppler-utils");
    TempFolder folder;
    // The child finds the folder through the environment variable named here; its test reads the
    // same name, so both must change together.
    ASSERT_TRUE(
        RunChildTest(QStringLiteral("SerialPlotReportPdfChild.DISABLED_PrintsTheFixtureAndEqualReadings"),
            QStringLiteral("TARVO_SERIAL_PDFS"), folder.Path()));

    // 42 days at 4 days a page: 11 graphs, 3 a page, so 4 landscape pages
    // with page breaks before graphs 3, 6 and 9.
    const QString pdf = folder.File(QStringLiteral("serial.pdf"));
    const QString info = RunTool(pdfinfo, {pdf});
    // The newline in the pattern ends the number, so 4 pages cannot be confused with 40 or more.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts"))) << info.toStdString();
    const QString bbox = RunTool(pdftotext, {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    // The word "Serial" is expected once per graph, in its title, so counting it on a page counts
    // the graphs there.
    const std::vector<size_t> graphsPerPage{3, 3, 3, 2};
    // 10 mm margins: the body starts 28.35 pt down; three graphs and two
    // gaps of 1 cm fill it to the footer.
    constexpr double centimetre = 72 / 2.54;
    for (int page = 1; page <= 4; ++page) {
        const QString text = RunTool(pdftotext,
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of 4").arg(page))) << text.toStdString();
        const std::vector<double> titles = WordTops(bbox, page, QStringLiteral("Serial"));
        ASSERT_EQ(titles.size(), graphsPerPage[page - 1]) << page;
        // The positions are measured on the first page alone; the later pages are checked for
        // their footer and number of graphs.
        if (page != 1)
            continue;
        const std::vector<double> footer = WordTops(bbox, page, QStringLiteral("Page"));
        ASSERT_FALSE(footer.empty());
        // The body runs from the top margin to the footer's text, and the pitch is one graph's
        // height plus one gap. With a footer at 550 pt the body is 521.65 pt; less two gaps of
        // 28.35 and divided by 3, a graph is about 155 pt, so titles lie about 183 pt apart. The
        // checks allow 8 pt either way.
        const double body = footer.front() - centimetre;
        const double pitch = (body - 2 * centimetre) / 3 + centimetre;
        EXPECT_NEAR(titles[1] - titles[0], pitch, 8);
        EXPECT_NEAR(titles[2] - titles[1], pitch, 8);
        // The first title must lie below the top margin and within 20 pt of it, between 28.35 and
        // 48.35 pt.
        EXPECT_GT(titles[0], centimetre);
        EXPECT_LT(titles[0], centimetre + 20);
    }

    // Readings all 400: each plot three steps of 20 tall, 400 to 460.
    const QString equal = RunTool(pdftotext, {folder.File(QStringLiteral("equal.pdf")), QStringLiteral("-")});
    // 400 plus three steps of 20 is 460; a label of 480 would mean a fourth step. Three days at
    // seven per graph fit on one graph, hence a single page.
    EXPECT_TRUE(equal.contains(QStringLiteral("460")));
    EXPECT_FALSE(equal.contains(QStringLiteral("480")));
    EXPECT_TRUE(equal.contains(QStringLiteral("Page 1 of 1")));

    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // The picture is only for looking at, so a machine without pdftoppm still passes. The tool
    // adds the page number to the given prefix, which is why the file read back is serial-1.png.
    if (!pdftoppm.isEmpty()) {
        QProcess::execute(pdftoppm,
            {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-f"),
                QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                folder.File(QStringLiteral("serial"))});
        SaveForReview(
            QImage(folder.File(QStringLiteral("serial-1.png"))), QStringLiteral("serial-plot-printed"));
    }
}

// Run only as the child of the test above.
TEST(SerialPlotReportPdfChild, DISABLED_PrintsTheFixtureAndEqualReadings)
{
    // Without the variable this test was not started by its parent. It stops here, as an empty
    // folder name would put the files into the current directory.
    const QString folder = qEnvironmentVariable("TARVO_SERIAL_PDFS");
    ASSERT_FALSE(folder.isEmpty());
    TSixWeeks fixture;
    PrintSerialPlot(
        QDir(folder).filePath(QStringLiteral("serial.pdf")), fixture.analysis, fixture.record.Locked(), 3, 4);
    TAllEqual equal;
    PrintSerialPlot(
        QDir(folder).filePath(QStringLiteral("equal.pdf")), equal.analysis, equal.record.Patient(), 2, 7);
}
