#pragma once

#include <QPageLayout>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QPicture;

// Where printed reports go: the printer's paper and its print jobs. The
// printer drawer measures and prints through it, so layouts and print orders
// can be checked without a printer. The one on a printer is the widget
// part's (foundation/report/widgets/ReportPrinterTarget.h).
class TVaskReportPrintTarget
{
public:
    virtual ~TVaskReportPrintTarget() = default;

    // Logical pixels per inch.
    virtual int resolutionX() const = 0;
    virtual int resolutionY() const = 0;
    // The whole sheet in pixels, in the current orientation.
    virtual QSize fullPageSize() const = 0;
    // Where the printable area starts inside the sheet.
    virtual QPoint physicalOffset() const = 0;
    virtual QPageLayout::Orientation orientation() const = 0;
    // Changes the orientation of the next job.
    virtual void setOrientation(QPageLayout::Orientation orientation) = 0;

    // Whether a job is still being printed.
    virtual bool isPrinting() const = 0;
    virtual void abort() = 0;
    virtual void setCopyCount(int copies) = 0;
    // The printer's own collation setting, when it has one.
    virtual std::optional<bool> collateCopies() const = 0;
    // Whether the paper orientation can change between pages of one job.
    virtual bool canChangeOrientationInJob() const = 0;

    virtual QString jobTitle() const = 0;
    // Starts a job whose first page has the orientation.
    virtual void beginJob(QPageLayout::Orientation orientation, const QString& title) = 0;
    // Starts the next page of the job in the orientation; false when the
    // orientation could not be changed, and the page keeps the old one.
    virtual bool newPage(QPageLayout::Orientation orientation) = 0;
    // Draws a page picture made at the target's resolution, its top-left at `at`.
    virtual void drawPage(QPoint at, const QPicture& page) = 0;
    virtual void endJob() = 0;
};
