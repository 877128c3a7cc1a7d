/*
 * Builds a report footer into an empty document and compares the text lines that the walker reads
 * back from it. One test leaves the header blank, the other fills it in, and both go through the
 * same helpers, so the readings and their date range stay equal.
 */
#include "reports/ReportFooter.h"
#include "foundation/report/ReportDocument.h"
#include "tests/reports/DocumentWalker.h"
#include "tests/support/AnalysisRecord.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const QString WebSentence =
    QStringLiteral("Any questions you have about this report can be answered on the Tarvo website "
                   "https://www.tarvo.example/");

// Readings from 1 to 3 March 2024.
void FillDates(TAnalysisRecord& record)
{
    // The first entry is on 1 March and the last on 3 March, which gives the footer's "01/03/2024
    // - 03/03/2024"; day 2 has no entry.
    record.Fill({"w 1 07:00", "r 1 07:30 400", "r 3 21:00 410", "b 3 22:00"});
}

QStringList Footer(const TAnalysisRecord& record)
{
    TVaskReportDocument document;
    AddReportFooter(document.Footer(), record.Patient());
    // The footer must go into the footer part alone, so the body stays empty.
    EXPECT_EQ(document.Count(), 0);
    return WalkDocument(document.Footer());
}

} // namespace

TEST(ReportFooter, AnEmptyHeaderShowsEverySubstitute)
{
    TAnalysisRecord record;
    FillDates(record);
    EXPECT_EQ(Footer(record),
        QStringList({"style 25", "table footertable 2x2",
            "| 01/03/2024 - 03/03/2024, No Name, No ID, No Meter Type, No Exposure Entered, No Job Entered, "
            "No Workplace Entered | Page {$PG} of {$PGC}",
            "| " + WebSentence + " | -"}));
}

TEST(ReportFooter, AFullHeaderShowsItsOwnTexts)
{
    TAnalysisRecord record;
    FillDates(record);
    TDemographic& header = record.Demographic();
    header.SetFirstName(QStringLiteral("Anna"));
    header.SetFamilyName(QStringLiteral("Berg"));
    header.SetID(QStringLiteral("P17"));
    header.SetMeterType(omEasyOne);
    header.SetExposure(QStringLiteral("Flour dust"));
    header.Jobs().Add(QStringLiteral("Baker"));
    header.Jobs().Add(QStringLiteral("Cleaner"));
    header.SetWorkplace(QStringLiteral("Mill Lane Bakery"));
    const QStringList lines = Footer(record);
    // Style, table and two rows make 4 lines; stopping here keeps lines[2] within the list.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[2],
        "| 01/03/2024 - 03/03/2024, Anna Berg, P17, EasyOne, Flour dust, Baker, Cleaner, Mill Lane Bakery | "
        "Page {$PG} of {$PGC}");
}
