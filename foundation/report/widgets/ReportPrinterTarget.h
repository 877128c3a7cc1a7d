#pragma once

#include "foundation/report/ReportPrintTarget.h"

#include <QPainter>

class QPrinter;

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
