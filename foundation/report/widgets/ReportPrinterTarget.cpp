/*
 * Adapts a QPrinter to the report's print target. Geometry is answered from the printer's page
 * layout, while pages are painted by one painter that stays open for the whole job. beginJob has
 * to come before drawPage and already supplies the first sheet; newPage goes between sheets, and
 * endJob or abort closes the painter.
 */
#include "foundation/report/widgets/ReportPrinterTarget.h"

#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPicture.h"

#include <QPrinter>

TVaskReportPrinterTarget::TVaskReportPrinterTarget(QPrinter& printer)
    : FPrinter(printer)
{
    // Full-page mode moves the painting origin to the sheet's corner, so physicalOffset answers
    // zero as long as the mode stays on.
    FPrinter.setFullPage(true);
    FPrinter.setResolution(DefaultResolution);
}

int TVaskReportPrinterTarget::resolutionX() const
{
    return FPrinter.logicalDpiX();
}

int TVaskReportPrinterTarget::resolutionY() const
{
    return FPrinter.logicalDpiY();
}

QSize TVaskReportPrinterTarget::fullPageSize() const
{
    // The whole sheet in device pixels, margins included: 8.5 inches at 600 dots per inch is 5100.
    return FPrinter.pageLayout().fullRectPixels(FPrinter.resolution()).size();
}

QPoint TVaskReportPrinterTarget::physicalOffset() const
{
    if (FPrinter.fullPage())
        return QPoint(0, 0);
    return FPrinter.pageLayout().paintRectPixels(FPrinter.resolution()).topLeft();
}

QPageLayout::Orientation TVaskReportPrinterTarget::orientation() const
{
    return FPrinter.pageLayout().orientation();
}

void TVaskReportPrinterTarget::setOrientation(QPageLayout::Orientation orientation)
{
    FPrinter.setPageOrientation(orientation);
}

bool TVaskReportPrinterTarget::isPrinting() const
{
    return FPrinter.printerState() == QPrinter::Active;
}

void TVaskReportPrinterTarget::abort()
{
    // The printer is told first, because ending the painter is what normally completes a job. The
    // check allows a call when no job is open.
    FPrinter.abort();
    if (FPainter.isActive())
        FPainter.end();
}

void TVaskReportPrinterTarget::setCopyCount(int copies)
{
    FPrinter.setCopyCount(copies);
}

std::optional<bool> TVaskReportPrinterTarget::collateCopies() const
{
    return FPrinter.collateCopies();
}

QString TVaskReportPrinterTarget::jobTitle() const
{
    return FPrinter.docName();
}

void TVaskReportPrinterTarget::beginJob(QPageLayout::Orientation orientation, const QString& title)
{
    FPrinter.setPageOrientation(orientation);
    FPrinter.setDocName(title);
    if (!FPainter.begin(&FPrinter))
        throw EVaskReportException(QStringLiteral("The printer could not start the print job."));
}

bool TVaskReportPrinterTarget::newPage(QPageLayout::Orientation orientation)
{
    // The orientation must be set before the new page starts in order to apply to it. False means
    // the printer refused the orientation, yet the page is still started; an unchanged orientation
    // counts as true.
    bool changed = true;
    if (orientation != this->orientation())
        changed = FPrinter.setPageOrientation(orientation);
    if (!FPrinter.newPage())
        throw EVaskReportException(QStringLiteral("The printer could not start a new page."));
    return changed;
}

void TVaskReportPrinterTarget::drawPage(QPoint at, const QPicture& page)
{
    playPicture(FPainter, at, page);
}

void TVaskReportPrinterTarget::endJob()
{
    if (FPainter.isActive())
        FPainter.end();
}
