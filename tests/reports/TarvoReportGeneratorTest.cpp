/*
 * Checks the patient report from its analyses to the printed pages. Most tests build the report
 * for a variant of a six-week record, turn the document into text lines and look for tables, rows
 * and sentences in them. A derived generator steps in where the build makes its extra analyses, to
 * follow their messages and let them fail on purpose. Further tests pin the score sentences at
 * their thresholds, and a child run prints a PDF whose page order and footers are read back with
 * the poppler tools.
 */
#include "reports/TarvoReportGenerator.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "foundation/report/ReferenceDevice.h"
#include "foundation/report/ReportPageSetup.h"
#include "foundation/report/ReportPrinterDrawer.h"
#include "foundation/report/widgets/ReportPrinterTarget.h"
#include "graphs/HalfScaleBitmaps.h"
#include "record/Interpretation.h"
#include "record/TarvoOptions.h"
#include "reports/ReportScoreSentences.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/support/AnalysedRecord.h"
#include "tests/support/ChildTestRun.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/RequireInstalled.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThreadPool>

#include <functional>
#include <stdexcept>

namespace {

// Keeps the half-scale bitmaps loaded while a test builds its report and resets the options on the
// way out, also when an assertion leaves the test early. It must be created before the report is
// built.
struct THalfScaleTiles
{
    THalfScaleTiles() { LoadHalfScaleBitmaps(TarvoOptions()); }
    ~THalfScaleTiles() { ResetTarvoOptions(); }
};

// The report of a six-week record variant, built for paper or the screen.
struct TBuiltReport
{
    explicit TBuiltReport(TReportFixture variant = TReportFixture::Standard, bool forPrinter = true)
        : fixture(variant)
    {
        Build(forPrinter);
    }
    // Can be called again on the same generator. The lines are replaced by those of the new
    // document, so they describe the latest build only.
    void Build(bool forPrinter = true)
    {
        // Paper is 600 dots per inch and the screen 96; the device size of 5000 by 7000 is the
        // same for both.
        const ReferenceDevice device(forPrinter ? 600 : 96, forPrinter ? 600 : 96, 5000, 7000);
        generator.BuildReport(fixture.record, *fixture.analysis, false, device, forPrinter);
        lines = WalkDocument(generator.Document());
    }
    // The names of the tables, in order.
    QStringList Tables() const
    {
        QStringList names;
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("table ")))
                names << line.section(QLatin1Char(' '), 1, -2);
        return names;
    }
    // Looks for the text as part of a line, in upper and lower case as given. A check that
    // something is not shown therefore fails if the text turns up inside a longer line.
    bool Shows(const QString& text) const
    {
        for (const QString& line : lines)
            if (line.contains(text))
                return true;
        return false;
    }

    // Declared first, so the bitmaps are loaded before the generator exists and the options are
    // reset after it is gone.
    THalfScaleTiles tiles;
    TAnalysedRecord fixture;
    TTarvoReportGenerator generator;
    QStringList lines;
};

} // namespace

TEST(TarvoReportGenerator, SixWeekRecordHasEverySectionInOrder)
{
    TBuiltReport report;
    const TTarvoReportGenerator& g = report.generator;
    EXPECT_TRUE(g.AnyMaxMinMean());
    EXPECT_TRUE(g.AnyHourly());
    EXPECT_TRUE(g.AnyHourlyFromWake());
    EXPECT_TRUE(g.AnyShiftTrends());
    EXPECT_TRUE(g.AnyConclusions());
    // Compares the whole list, so a missing, added or moved table fails, and the joined lines show
    // the document in the failure message.
    EXPECT_EQ(report.Tables(),
        QStringList({"Opinions And Comments", "Patient Details", "Number Preference", "dvtable", "wetable",
            "Scores"}))
        << report.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(report.Shows(QStringLiteral("Tarvo score")));
    EXPECT_TRUE(report.Shows(QStringLiteral("Pseudo Day \"Interpreted\"")));
    EXPECT_TRUE(report.Shows(QStringLiteral("Bakery (in)")));
    EXPECT_TRUE(report.Shows(QStringLiteral("By Predicted")));
    EXPECT_TRUE(report.Shows(QStringLiteral("Rest - Work PEF Difference Percent Predicted")));
    EXPECT_FALSE(report.Shows(QStringLiteral("There is no predicted PEF for this record.")));
    // The footer is a part of its own and is walked separately; the page numbering must stand in
    // exactly one of its lines.
    EXPECT_EQ(WalkDocument(report.generator.Document().Footer())
                  .filter(QStringLiteral("Page {$PG} of {$PGC}"))
                  .size(),
        1);
}

// The quality heading opens its keep-together section, and the diurnal
// variation and work exposures tables keep a border column between their
// columns and a border row under their titles, each a cell of its own.
TEST(TarvoReportGenerator, QualitySectionAndRuledTables)
{
    TBuiltReport report;
    const QStringList& lines = report.lines;
    const qsizetype quality = lines.indexOf(QStringLiteral("  paragraph Quality"));
    // Asking for more than 0, not just for found, also makes sure that the line before the heading
    // exists for the next check.
    ASSERT_GT(quality, 0) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines[quality - 1], QStringLiteral("keep together"));

    // Returns the table's title line and the rows that follow it. The pattern has to match a whole
    // line, so the table's name and size must make up the full text. Header lines are passed over,
    // and the first line of another kind ends the table. A table that is not found gives an empty
    // title and no rows, which the checks after each call turn into a failure.
    const auto rowsOf = [&](const QString& table) {
        const qsizetype at = lines.indexOf(
            QRegularExpression(QStringLiteral("table ") + table + QStringLiteral(" \\d+x\\d+")));
        QStringList rows;
        for (qsizetype i = at + 1; at >= 0 && i < lines.size(); ++i) {
            if (lines[i].startsWith(QStringLiteral("header ")))
                continue;
            if (!lines[i].startsWith(QStringLiteral("| ")))
                break;
            rows << lines[i];
        }
        return std::pair(at >= 0 ? lines[at] : QString(), rows);
    };
    // Whole record, work days, day, afternoon and night shift days, rest days.
    const auto [dv, dvRows] = rowsOf(QStringLiteral("dvtable"));
    // Nine rows are two heading rows, one border row and six groups of days; five columns are the
    // label, a border, and the minimum, mean and maximum.
    EXPECT_EQ(dv, QStringLiteral("table dvtable 9x5"));
    ASSERT_EQ(dvRows.size(), 9);
    EXPECT_EQ(dvRows[0], QStringLiteral("|  | cell | By Predicted | - | -"));
    EXPECT_EQ(dvRows[1], QStringLiteral("| - | - | Min | Mean | Max"));
    EXPECT_EQ(dvRows[2], QStringLiteral("| cell | - | - | - | -"));
    const QStringList labels = {QStringLiteral("Whole Record"), QStringLiteral("Work Days"),
        QStringLiteral("Day Shift Days"), QStringLiteral("Afternoon Shift Days"),
        QStringLiteral("Night Shift Days"), QStringLiteral("Rest Days")};
    // The offset of 3 passes the two heading rows and the border row. The numbers are matched by
    // their form alone, so the test holds the layout and not the calculated values.
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_TRUE(QRegularExpression(
            QStringLiteral("^\\| ") + labels[i] + QStringLiteral(" \\| cell \\| \\d+ \\| \\d+ \\| \\d+$"))
                        .match(dvRows[i + 3])
                        .hasMatch())
            << dvRows[i + 3].toStdString();

    const auto [we, weRows] = rowsOf(QStringLiteral("wetable"));
    // Exposures in list order: the header's "Unknown Exposure" on the 20 day
    // shifts of weeks 1-4, "Bakery" on the 5 afternoon and 4 night shifts of
    // weeks 5-6, and "Packing" on none (no work readings: a difference of 0).
    EXPECT_EQ(we, QStringLiteral("table wetable 5x7"));
    // Five rows are the titles, a border and three exposures; seven columns are four with content
    // and three borders between them.
    ASSERT_EQ(weRows.size(), 5);
    EXPECT_EQ(weRows[0],
        QStringLiteral("| Name | cell | Colour | cell | Rest - Work | cell | Number of Work Days"));
    EXPECT_EQ(weRows[1], QStringLiteral("| cell | - | - | - | - | - | -"));
    // The first arg call fills %1 with the name and the second fills %2 with the days. The percent
    // sign after the decimals has no digit behind it, so arg leaves it in place.
    const QString exposureRow =
        QStringLiteral("\\| %1 \\(in\\) \\| cell \\| rectangle \\| cell \\| \\d+\\.\\d\\d% \\| cell \\| %2");
    const auto matches = [&](const QString& row, const QString& name, int days) {
        // Anchoring makes the pattern cover the whole row; otherwise a count of 9 would also match
        // a row that ends in 90.
        return QRegularExpression(QRegularExpression::anchoredPattern(exposureRow.arg(name).arg(days)))
            .match(row)
            .hasMatch();
    };
    EXPECT_TRUE(matches(weRows[2], QStringLiteral("Unknown Exposure"), 20)) << weRows[2].toStdString();
    EXPECT_TRUE(matches(weRows[3], QStringLiteral("Bakery"), 9)) << weRows[3].toStdString();
    EXPECT_EQ(weRows[4], QStringLiteral("| Packing (in) | cell | rectangle | cell | 0.00% | cell | 0"))
        << weRows[4].toStdString();
}

TEST(TarvoReportGenerator, NegativePredictedMeansNoPredictedValue)
{
    // Each text based on the predicted value has a counterpart without it. The test wants the
    // counterpart present and the predicted text gone, so a report that showed both would fail.
    TBuiltReport report(TReportFixture::PredictedNegative);
    EXPECT_TRUE(report.Shows(QStringLiteral("There is no predicted PEF for this record.")));
    EXPECT_TRUE(report.Shows(QStringLiteral("Rest - Work PEF Difference Absolute")));
    EXPECT_TRUE(report.Shows(QStringLiteral("By Whole Record Mean")));
    EXPECT_FALSE(report.Shows(QStringLiteral("Rest - Work PEF Difference Percent Predicted")));
    EXPECT_FALSE(report.Shows(QStringLiteral("By Predicted")));
}

TEST(TarvoReportGenerator, EmptyRecordGivesOnlyConclusionsWithTheFixedTexts)
{
    // The conclusions are built even without readings, with fixed sentences in place of the tables
    // that need data.
    TBuiltReport report(TReportFixture::Empty);
    const TTarvoReportGenerator& g = report.generator;
    EXPECT_FALSE(g.AnyMaxMinMean());
    EXPECT_FALSE(g.AnyHourly());
    EXPECT_FALSE(g.AnyShiftTrends());
    EXPECT_TRUE(g.AnyConclusions());
    EXPECT_TRUE(report.Shows(QStringLiteral("Not enough data to calculate diurnal variations.")));
    // No work readings and no opinion.
    EXPECT_TRUE(report.Shows(QStringLiteral("Not enough data to calculate scores.")));
    EXPECT_FALSE(report.Shows(QStringLiteral("Warning")));
    // No section before the conclusions: no page break in front of them.
    EXPECT_FALSE(report.Shows(QStringLiteral("orientation portrait")));
}

TEST(TarvoReportGenerator, HalfScaleRecordCarriesWatermarks)
{
    TBuiltReport report(TReportFixture::HalfScale);
    // Counts the lines that mention a watermark. The bound is a minimum, so further watermarks do
    // not break the test.
    EXPECT_GE(report.lines.filter(QStringLiteral("watermark")).size(), 4)
        << report.lines.join(QLatin1Char('\n')).toStdString();
}

TEST(TarvoReportGenerator, EachBuildRetiresThePreviousDocument)
{
    TBuiltReport report;
    // Only the address is kept. After the second build the generator still holds this document as
    // the last one, so the new document cannot have the same address.
    const TVaskReportDocument* first = &report.generator.Document();
    report.Build();
    EXPECT_EQ(report.generator.LastDocument(), first);
    EXPECT_NE(&report.generator.Document(), first);
}

namespace {

using TBeside = TTarvoReportGenerator::TBesideAnalysis;

// A report whose analyses beside the caller's each tell the user which they
// are, "calendar days", "kept ranges" or "exposure <index>", and one of
// which then raises.
class TTellingReport : public TTarvoReportGenerator
{
public:
    // The processor goes to the base class, which decides when its texts are passed on. Without a
    // raise function the analyses only tell and then proceed as usual.
    TTellingReport(IProcessUserMessage* messages, std::function<void(TBeside, int)> raise = {})
        : TTarvoReportGenerator(messages)
        , FRaise(std::move(raise))
    { }

protected:
    std::unique_ptr<TCalculateTarvo2bScore> MakeBesideAnalysis(TBeside kind,
        const TSpirometryRecordReadOnly& patient, const TInterpretationReadOnly& settings, int exposure,
        IProcessUserMessage* messages) const override
    {
        // Tells through the processor handed in, not the one from the constructor, so the build
        // keeps control of where a text ends up. Telling comes before raising, so an analysis that
        // fails has already named itself; the test of the message order relies on this.
        TellUser(messages,
            kind == TBeside::CalendarDays     ? QStringLiteral("calendar days")
                : kind == TBeside::KeptRanges ? QStringLiteral("kept ranges")
                                              : QStringLiteral("exposure %1").arg(exposure));
        // Calling an empty std::function would itself throw, so it is tested first.
        if (FRaise)
            FRaise(kind, exposure);
        return TTarvoReportGenerator::MakeBesideAnalysis(kind, patient, settings, exposure, messages);
    }

private:
    std::function<void(TBeside, int)> FRaise;
};

// The text of what the action raised: the program's error's message or
// another exception's own text.
template <class F> QString RaisedText(F&& action)
{
    // Turns the outcome into a text that a test can compare. The program's own error is caught
    // first, so its Message is used; a standard exception gives its what text. Anything else
    // thrown passes through to the caller.
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    // Reached only when the action ended normally, so a build that should have failed shows up as
    // a different text.
    return NothingRaised;
}

// One failure to stage: which kind of analysis raises, and whether it throws the program's
// Exception or a std::runtime_error.
struct TFailureCase
{
    TBeside kind;
    bool programError;
};

class WorkThatFails : public testing::TestWithParam<TFailureCase>
{ };

} // namespace

// An analysis made beside the caller's that raises, the program's error or
// another, makes the build raise that error with its own text, whichever
// piece of the work takes the analysis: the two drawers of the daily graph
// share the one that keeps the excluded ranges in.
TEST_P(WorkThatFails, TheBuildRaisesTheWorksOwnError)
{
    const TFailureCase failure = GetParam();
    const QString text = QStringLiteral("The analysis ran out of room.");
    const THalfScaleTiles tiles;
    TAnalysedRecord fixture;
    // The kept-ranges cases are about ranges that are excluded, so the fixture must have some.
    ASSERT_TRUE(fixture.Patient().Comments().AnyExclusions());
    // For the exposures, indexes 0 and 1 both raise and index 2 succeeds. All failures carry the
    // same text, so the result does not depend on which of them the build meets first.
    TTellingReport report(nullptr, [&](TBeside kind, int exposure) {
        if (kind != failure.kind || exposure > 1)
            return;
        if (failure.programError)
            throw Exception(text);
        throw std::runtime_error(text.toStdString());
    });
    const ReferenceDevice device(600, 600, 5000, 7000);
    // The same report object is built three times: a failed build must leave it able to start
    // again and raise the same error.
    for (int build = 0; build < 3; ++build)
        EXPECT_EQ(RaisedText([&] {
            report.BuildReport(fixture.record, *fixture.analysis, false, device, true);
        }).toStdString(),
            text.toStdString())
            << "build " << build;
}

// Three kinds of analysis times two kinds of error give six cases.
INSTANTIATE_TEST_SUITE_P(TarvoReportGenerator, WorkThatFails,
    testing::Values(TFailureCase{TBeside::CalendarDays, true}, TFailureCase{TBeside::CalendarDays, false},
        TFailureCase{TBeside::KeptRanges, true}, TFailureCase{TBeside::KeptRanges, false},
        TFailureCase{TBeside::Exposure, true}, TFailureCase{TBeside::Exposure, false}));

// What the work tells reaches the caller's processor only once every piece
// of the build's work has ended (a message box runs the event loop, in which
// the record may change), in the order the analyses are taken: the calendar
// days, then the exposures from the last (the kept ranges' go nowhere, as
// the daily graph's own analyses tell nothing); also when the build raises.
TEST(TarvoReportGenerator, WhatTheWorkTellsIsToldOnceTheWorkHasEnded)
{
    // Stores each message and, beside it, how many threads of the global pool are active at that
    // moment. Entry n of Busy belongs to message n, and 0 means that no pool work was still going
    // on.
    struct TToldWhenIdle : TRecordingUserMessages
    {
        void processUserMessage(const QString& caption, const QString& text, const QString& url) override
        {
            TRecordingUserMessages::processUserMessage(caption, text, url);
            Busy << QThreadPool::globalInstance()->activeThreadCount();
        }
        QList<int> Busy;
    };
    const THalfScaleTiles tiles;
    TAnalysedRecord fixture;
    const ReferenceDevice device(600, 600, 5000, 7000);
    {
        // Declared before the report, which keeps a pointer to it, so it is destroyed after the
        // report. Each part of the test has its own processor and starts with empty lists.
        TToldWhenIdle told;
        TTellingReport report(&told);
        report.BuildReport(fixture.record, *fixture.analysis, false, device, true);
        // The fixture has three exposures, indexes 0 to 2, told from the last to the first. No
        // "kept ranges" text may appear, although that analysis tells one too.
        EXPECT_EQ(told.Texts(), QStringList({"calendar days", "exposure 2", "exposure 1", "exposure 0"}));
        EXPECT_EQ(told.Busy, QList<int>({0, 0, 0, 0}));
    }
    {
        TToldWhenIdle told;
        // Exposure 1 tells its name and then fails. The texts up to and including it must still
        // arrive, and that of exposure 0, which comes later in the order, must not.
        TTellingReport report(&told, [](TBeside kind, int exposure) {
            if (kind == TBeside::Exposure && exposure == 1)
                throw Exception(QStringLiteral("failed"));
        });
        EXPECT_EQ(RaisedText([&] {
            report.BuildReport(fixture.record, *fixture.analysis, false, device, true);
        }).toStdString(),
            "failed");
        EXPECT_EQ(told.Texts(), QStringList({"calendar days", "exposure 2", "exposure 1"}));
        EXPECT_EQ(told.Busy, QList<int>({0, 0, 0}));
    }
}

// One score with the sentences expected from both functions: the absolute difference has its
// threshold at 15.7 and the percent predicted at 3.3. An empty text means that no sentence is
// expected.
struct TSentenceCase
{
    bool optimal;
    float score;
    const char* absolute;
    const char* predicted;
};

class ScoreSentences : public testing::TestWithParam<TSentenceCase>
{ };

// Both functions get the same flag and score, so each row also shows which of the two thresholds
// the score passes.
TEST_P(ScoreSentences, AreTheFixedTexts)
{
    const TSentenceCase& c = GetParam();
    EXPECT_EQ(AbsoluteDifferenceSentence(c.optimal, c.score), QString::fromUtf8(c.absolute));
    EXPECT_EQ(PercentPredictedSentence(c.optimal, c.score), QString::fromUtf8(c.predicted));
}

// The scores sit on the thresholds and just below: 15.7 reaches both, 3.3 reaches only the lower
// one and 3.29 neither. As floats, 15.7 and 3.3 are slightly smaller than the doubles of the same
// digits, so a comparison in double would put them below the threshold and fail these rows. The
// sentences are compared character by character, so their double spaces belong to the expected
// text.
INSTANTIATE_TEST_SUITE_P(TarvoReportGenerator, ScoreSentences,
    testing::Values(TSentenceCase{true, 15.7f,
                        "98% of workers with optimal data and a score >= 15.7 will have occupational asthma.",
                        "86% of workers with optimal data and a score >= 3.3 will have occupational asthma."},
        TSentenceCase{false, 15.7f,
            "83% of workers with suboptimal data and a score >= 15.7 will have occupational asthma.", ""},
        TSentenceCase{true, 3.3f,
            "31% of workers with  a history suggestive of occupational asthma and optimal data and a score < "
            "15.7 "
            "will have occupational asthma.",
            "86% of workers with optimal data and a score >= 3.3 will have occupational asthma."},
        TSentenceCase{false, 3.3f,
            "48% of workers with a history suggestive of occupational asthma and suboptimal data and a score "
            "< 15.7 "
            "will have  occupational asthma.",
            ""},
        TSentenceCase{true, 3.29f,
            "31% of workers with  a history suggestive of occupational asthma and optimal data and a score < "
            "15.7 "
            "will have occupational asthma.",
            "18% of workers with  a history suggestive of occupational asthma and optimal data and a score < "
            "3.3 "
            "will have  occupational asthma."},
        TSentenceCase{false, 3.29f,
            "48% of workers with a history suggestive of occupational asthma and suboptimal data and a score "
            "< 15.7 "
            "will have  occupational asthma.",
            "37% of workers with  a history suggestive of occupational asthma and suboptimal data and a "
            "score < 3.3 "
            "will have occupational asthma."}));

// One Tarvo score and its sentence. Unlike the cases above, there is a sentence for every
// combination of the flag and the side of the threshold.
struct TTarvoCase
{
    bool optimal;
    float score;
    const char* sentence;
};

class TarvoScoreSentences : public testing::TestWithParam<TTarvoCase>
{ };

TEST_P(TarvoScoreSentences, AreTheFixedTexts)
{
    EXPECT_EQ(
        TarvoScoreSentence(GetParam().optimal, GetParam().score), QString::fromUtf8(GetParam().sentence));
}

// A score counts as positive from 2.5 upwards: 2.5 itself is positive and 2.49 negative. 2.5 has
// an exact float value, so this boundary does not depend on rounding.
INSTANTIATE_TEST_SUITE_P(TarvoReportGenerator, TarvoScoreSentences,
    testing::Values(
        TTarvoCase{true, 2.5f,
            "92% of workers with optimal data and a positive Tarvo score will have occupational asthma."},
        TTarvoCase{false, 2.5f,
            "83% of workers with sub optimal data and a positive Tarvo score will have occupational asthma."},
        TTarvoCase{true, 2.49f,
            "26% of workers with  a history suggestive of occupational asthma and optimal data and a "
            "negative Tarvo "
            "score will have occupational asthma."},
        TTarvoCase{false, 2.49f,
            "36% of workers with  a history suggestive of occupational asthma and sub optimal data and a "
            "negative "
            "Tarvo score will have occupational asthma."}));

TEST(TarvoReportGenerator, AreaBetweenCurvesSentenceByItsThreshold)
{
    // The function takes the result of the comparison and not the score, so the threshold of 15
    // appears here only as words in the sentence.
    EXPECT_EQ(AreaBetweenCurvesSentence(true),
        QStringLiteral("91% of workers with optimal data and a score >= 15 will have occupational asthma."));
    EXPECT_EQ(AreaBetweenCurvesSentence(false),
        QStringLiteral(
            "32% of workers with  a history suggestive of occupational asthma and optimal data and a "
            "score < 15 will have occupational asthma."));
}

namespace {

// Prints the six-week record's patient report to the PDF file on A4 with the
// engine's printer drawer.
void PrintPatientReport(const QString& file)
{
    const THalfScaleTiles tiles;
    TAnalysedRecord fixture;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // The target refers to the printer and the drawer to the target, so they are created in this
    // order and destroyed in the reverse.
    TVaskReportPrinterTarget target(printer);
    TVaskReportPrinterDrawer drawer(target);
    TTarvoReportGenerator generator;
    // Built against the drawer's own reference device, so the report is laid out for the device
    // that prints it.
    generator.BuildReport(fixture.record, *fixture.analysis, false, drawer.getReferenceDC(), true);
    TVaskReportPageSetup margins;
    margins.MarginLeft = 500;
    margins.MarginTop = 500;
    margins.MarginRight = 500;
    margins.MarginBottom = 500;
    margins.Units = pmInches;
    // The document has to be drawn into pages before Print can send them to the file.
    drawer.DrawDocument(generator.Document(), generator.Style(), margins);
    drawer.Print(false, -1, -1, 1, true, false);
}

} // namespace

// The PDF is written by a child run of this test program.
TEST(TarvoReportGeneratorPdf, PagesInSectionOrderWithTheirFooters)
{
    REQUIRE_CHILD_PROCESSES();
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    REQUIRE_INSTALLED(!pdftotext.isEmpty() && !pdfinfo.isEmpty(), "pdftotext and pdfinfo", "poppler-utils");
    TempFolder folder;
    // The child gets the folder through this variable and writes report.pdf into it; the variable
    // and the file name must match those in the child test.
    ASSERT_TRUE(RunChildTest(QStringLiteral("TarvoReportGeneratorPdfChild.DISABLED_PrintsTheReport"),
        QStringLiteral("TARVO_PATIENT_REPORT_PDF"), folder.Path()));
    const QString pdf = folder.File(QStringLiteral("report.pdf"));

    // Given a page range, pdfinfo prints a size line for each page in it instead of one for the
    // whole file.
    const QString info = RunTool(pdfinfo,
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), pdf});
    // "Page    3 size: 595.276 x 841.89 pts (A4)": portrait when wider < taller.
    QString orientations;
    const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([0-9.]+) x ([0-9.]+)"));
    // Makes one letter per page, in page order: 595.276 x 841.89 gives P and 841.89 x 595.276
    // gives L. Three portrait pages, one landscape and one more portrait would read "PPPLP", which
    // fits the pattern below.
    for (auto match = size.globalMatch(info); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        orientations +=
            m.captured(1).toDouble() < m.captured(2).toDouble() ? QLatin1Char('P') : QLatin1Char('L');
    }
    // Daily graph, hourly and from waking portrait; shift trends landscape;
    // conclusions portrait.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^P+L+P+$")).match(orientations).hasMatch())
        << orientations.toStdString();

    const QString text = RunTool(pdftotext, {pdf, QStringLiteral("-")});
    const int pages = static_cast<int>(orientations.size());
    // pdftotext ends each page with a form feed, so their number must equal the pages that pdfinfo
    // listed.
    EXPECT_EQ(text.count(u'\f'), pages);
    // The total comes from the size lines, so each footer must agree with the real length: in a
    // file of five pages, page 1 reads "Page 1 of 5".
    for (int k = 1; k <= pages; ++k)
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(k).arg(pages))) << k;
    EXPECT_TRUE(text.contains(QStringLiteral("Tarvo score")));
    EXPECT_TRUE(text.contains(QStringLiteral("Quality")));
}

// Run only as the child of the test above.
TEST(TarvoReportGeneratorPdfChild, DISABLED_PrintsTheReport)
{
    const QString folder = qEnvironmentVariable("TARVO_PATIENT_REPORT_PDF");
    // Stops when the test was not started by its parent, before anything is printed into the
    // current directory.
    ASSERT_FALSE(folder.isEmpty());
    PrintPatientReport(QDir(folder).filePath(QStringLiteral("report.pdf")));
}
