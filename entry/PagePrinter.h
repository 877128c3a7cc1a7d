#pragma once

#include "foundation/report/ReportPicture.h"

#include <QPageLayout>
#include <QPainter>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class TVaskReportPrintTarget;

// Pages drawn for a printer and kept until they are printed or previewed:
// BeginDoc, a canvas on each page (NewPage for the next), EndDoc. Each page is
// recorded as a picture of the whole sheet at the printer's resolution, with
// the sheet's top-left corner as origin. Lengths are in inches.
class TPagePrinter
{
public:
    static constexpr double DefaultMarginTop = 0.32333;
    static constexpr double DefaultMarginBottom = 0.32333;
    static constexpr double DefaultMarginLeft = 0.25;
    static constexpr double DefaultMarginRight = 0.25;

    // A sheet of the size in pixels at the resolution (pixels per inch).
    TPagePrinter(int dpiX, int dpiY, QSize sheet);
    // The sheet of the target's paper in its current orientation.
    explicit TPagePrinter(const TVaskReportPrintTarget& target);
    ~TPagePrinter();
    TPagePrinter(const TPagePrinter&) = delete;
    TPagePrinter& operator=(const TPagePrinter&) = delete;

    double MarginTop = DefaultMarginTop;
    double MarginBottom = DefaultMarginBottom;
    double MarginLeft = DefaultMarginLeft;
    double MarginRight = DefaultMarginRight;
    QString Title;

    // The sheet's size.
    double AvailablePageWidth() const { return double(FSheet.width()) / FDpiX; }
    double AvailablePageHeight() const { return double(FSheet.height()) / FDpiY; }
    int MeasureUnitsToPixelsH(double inches) const;
    int MeasureUnitsToPixelsV(double inches) const;

    // Forgets the pages drawn before and starts the first page.
    void BeginDoc();
    void NewPage();
    void EndDoc();
    // The current page's canvas, between BeginDoc and EndDoc.
    QPainter& Canvas() { return FCanvas; }

    int PageCount() const { return int(FPages.size()); }
    // Page 1 to PageCount.
    const TVaskReportPicture& Page(int number) const { return *FPages.at(size_t(number - 1)); }
    QSize SheetSize() const { return FSheet; }

    // Prints pages from to to (1-based, clamped to the pages there are) on the
    // target, copies times, collated or page by page.
    void Print(TVaskReportPrintTarget& target, int from, int to, int copies, bool collate) const;

private:
    void StartPage();

    int FDpiX;
    int FDpiY;
    QSize FSheet;
    std::vector<std::unique_ptr<TVaskReportPicture>> FPages;
    QPainter FCanvas;
};
