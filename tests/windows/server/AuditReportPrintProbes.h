#pragma once

#include "tests/support/ChildTestRun.h"
#include "tests/support/PngProbes.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ToolRun.h"

#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

// Checks of the audit reports' printouts: a child run of the test program
// prints a report into a PDF, which is read back with the poppler tools.

// The PDF file the child run prints into.
inline constexpr char AuditReportPdfVariable[] = "TARVO_AUDIT_REPORT_PDF";

struct AuditReportPrintout
{
    int Pages = 0;
    QString Text;
    // The first page at 96 dots per inch, the screen's resolution.
    QImage Page;
};

inline bool PopplerInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Runs the child test and reads back what it printed; the first page is
// kept for review under the name.
inline AuditReportPrintout PrintInChild(const QString& childTest, const QString& reviewName)
{
    AuditReportPrintout printout;
    TempFolder folder;
    const QString pdf = folder.Path() + QStringLiteral("/report.pdf");
    EXPECT_TRUE(RunChildTest(childTest, QString::fromLatin1(AuditReportPdfVariable), pdf));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                                              .match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    printout.Pages = pages.hasMatch() ? pages.captured(1).toInt() : 0;
    printout.Text = RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    RunTool(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"), QStringLiteral("1"),
            QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
            folder.Path() + QStringLiteral("/page")});
    printout.Page = QImage(folder.Path() + QStringLiteral("/page-1.png"));
    if (!printout.Page.isNull())
        SaveForReview(printout.Page, reviewName);
    return printout;
}

// A pixel of the logo's mark, which is drawn in red 40, green 90, blue 110.
inline bool IsLogoInk(QRgb pixel)
{
    return std::abs(qRed(pixel) - 40) <= 12 && std::abs(qGreen(pixel) - 90) <= 12
        && std::abs(qBlue(pixel) - 110) <= 12;
}

inline QRect LogoInkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (IsLogoInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The printed logo is as large as on the screen: at 96 dots per inch its
// mark covers as many pixels as in the picture itself, give or take its
// smoothed edges (a logo drawn at the printer's 600 dots per inch would be
// a sixth of that).
inline void ExpectLogoAtScreenSize(const QImage& page)
{
    const QRect logo = LogoInkBounds(QImage(QStringLiteral(":/reports/tarvo_smoke_logo")));
    ASSERT_FALSE(logo.isEmpty());
    const QRect printed = LogoInkBounds(page);
    EXPECT_NEAR(printed.width(), logo.width(), 4);
    EXPECT_NEAR(printed.height(), logo.height(), 4);
}

// The light-blue pixels (red 136, green 187, blue 255) of the page, give or
// take one step of rounding in each channel.
inline int LightBluePixels(const QImage& page)
{
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            count += std::abs(qRed(p) - 136) <= 1 && std::abs(qGreen(p) - 187) <= 1 && qBlue(p) >= 254;
        }
    return count;
}
