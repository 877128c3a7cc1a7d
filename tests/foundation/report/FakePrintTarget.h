/*
 * A test sets the public fields, lets a drawer run against the target, and then reads Log to see
 * which job calls came and in what order. The job calls append a PrintEvent, while the plain
 * setters only store their value. Current links them: beginJob, newPage and setOrientation change
 * it, and it decides which way round fullPageSize reports the sheet.
 */
#pragma once

// A print target that prints nothing and keeps a log of what the drawer asks
// of it, with a sheet of any size and resolution.

#include "foundation/report/ReportPrintTarget.h"

#include <QPicture>

#include <optional>
#include <vector>

struct PrintEvent
{
    enum Kind { Begin, NewPage, Draw, End, Abort, Wait };
    PrintEvent(Kind kind_, QPageLayout::Orientation orientation_ = QPageLayout::Portrait,
        const QPicture* picture_ = nullptr, QPoint at_ = QPoint(), const QString& title_ = QString())
        : kind(kind_)
        , orientation(orientation_)
        , picture(picture_)
        , at(at_)
        , title(title_)
    { }
    Kind kind;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // Borrowed, not copied: this is the address of the page given to drawPage, so read it only
    // while that picture is alive. It stays null for the other events.
    const QPicture* picture = nullptr;
    QPoint at;
    QString title;
};

class FakePrintTarget : public TVaskReportPrintTarget
{
public:
    FakePrintTarget(int dpiX, int dpiY, QSize portraitSheet)
        : DpiX(dpiX)
        , DpiY(dpiY)
        , Sheet(portraitSheet)
    { }

    int resolutionX() const override { return DpiX; }
    int resolutionY() const override { return DpiY; }
    QSize fullPageSize() const override
    {
        // Sheet is kept in portrait; a 2000 x 3000 sheet is reported as 3000 x 2000 once Current
        // is landscape.
        return Current == QPageLayout::Portrait ? Sheet : Sheet.transposed();
    }
    QPoint physicalOffset() const override { return Offset; }
    QPageLayout::Orientation orientation() const override { return Current; }
    void setOrientation(QPageLayout::Orientation orientation) override { Current = orientation; }
    bool isPrinting() const override { return Printing; }
    void abort() override
    {
        Printing = false;
        Log.push_back(PrintEvent(PrintEvent::Abort));
    }
    void setCopyCount(int copies) override { CopyCount = copies; }
    std::optional<bool> collateCopies() const override { return Collation; }
    bool canChangeOrientationInJob() const override { return CanChangeOrientation; }
    QString jobTitle() const override { return Title; }
    void beginJob(QPageLayout::Orientation orientation, const QString& title) override
    {
        Current = orientation;
        Log.push_back(PrintEvent(PrintEvent::Begin, orientation, nullptr, QPoint(), title));
    }
    bool newPage(QPageLayout::Orientation orientation) override
    {
        // Only a real change can be refused: asking for the orientation already in force succeeds
        // even with RefuseOrientationChange set.
        const bool changed = orientation == Current || !RefuseOrientationChange;
        if (changed)
            Current = orientation;
        // Logs the orientation in effect, which after a refusal is the old one and not the one
        // asked for.
        Log.push_back(PrintEvent(PrintEvent::NewPage, Current));
        return changed;
    }
    void drawPage(QPoint at, const QPicture& page) override
    {
        Log.push_back(PrintEvent(PrintEvent::Draw, Current, &page, at));
    }
    void endJob() override { Log.push_back(PrintEvent(PrintEvent::End, Current)); }

    int DpiX;
    int DpiY;
    QSize Sheet;
    QPoint Offset;
    QPageLayout::Orientation Current = QPageLayout::Portrait;
    // beginJob and endJob leave this alone, so a test that needs a running job sets it itself;
    // abort clears it.
    bool Printing = false;
    int CopyCount = 0;
    std::optional<bool> Collation;
    bool CanChangeOrientation = true;
    bool RefuseOrientationChange = false;
    QString Title = QStringLiteral("Report");
    std::vector<PrintEvent> Log;
};
