#pragma once

#include <QPageLayout>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QPicture;
class QPrinter;

// Where printed reports go: the printer's paper and its print jobs. The
// printer drawer measures and prints through it, so layouts and print orders
// can be checked without a printer.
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

// Printing on a QPrinter, a real printer or a PDF file. The origin is the
// sheet's corner and the resolution is fixed, so layouts do not depend on
// the printer's own choice.
class TVaskReportPrinterTarget : public TVaskReportPrintTarget
{
public:
    static constexpr int DefaultResolution = 600;

    // The printer must outlive the target.
    explicit TVaskReportPrinterTarget(QPrinter& printer);

    int resolutionX() const override;
    int resolutionY() const override;
    QSize fullPageSize() const override;
    QPoint physicalOffset() const override;
    QPageLayout::Orientation orientation() const override;
    void setOrientation(QPageLayout::Orientation orientation) override;
    bool isPrinting() const override;
    void abort() override;
    void setCopyCount(int copies) override;
    std::optional<bool> collateCopies() const override;
    bool canChangeOrientationInJob() const override { return true; }
    QString jobTitle() const override;
    void beginJob(QPageLayout::Orientation orientation, const QString& title) override;
    bool newPage(QPageLayout::Orientation orientation) override;
    void drawPage(QPoint at, const QPicture& page) override;
    void endJob() override;

    QPrinter& Printer() const { return FPrinter; }

private:
    QPrinter& FPrinter;
    QPainter FPainter;
};
