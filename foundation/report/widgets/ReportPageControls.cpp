/*
 * Applies window operations to the controls recorded on screen pages. Each function walks the
 * page's placed controls and goes through Widget, which turns a record into a live widget or null.
 * Visibility is also stored on the page, so hiding controls before they are placed still holds
 * when PositionWinControls runs.
 */
#include "foundation/report/widgets/ReportPageControls.h"

#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/ReportScreenPage.h"
#include "foundation/report/widgets/ReportWinControlCell.h"

namespace {

// Null when the control has been deleted or is not a widget, so callers have to check.
QWidget* Widget(const TVaskReportScreenPage::TPlacedControl& placed)
{
    return qobject_cast<QWidget*>(placed.control.data());
}

} // namespace

void PositionWinControls(const TVaskReportScreenPage& page, int parentX, int parentY, QWidget* parent)
{
    for (const TVaskReportScreenPage::TPlacedControl& placed : page.PlacedControls()) {
        QWidget* control = Widget(placed);
        if (control == nullptr)
            continue;
        // setParent hides a widget even if the parent is the same, so it is called only on a real
        // change; setVisible below shows the control again.
        if (control->parentWidget() != parent)
            control->setParent(parent);
        // A parent offset of (10, 20) and a place of (100, 50) give (110, 70).
        control->move(parentX + placed.at.x(), parentY + placed.at.y());
        if (parent != nullptr)
            control->setVisible(page.ControlsVisible());
    }
}

void FreeWinControls(const TVaskReportScreenPage& page)
{
    for (const TVaskReportScreenPage::TPlacedControl& placed : page.PlacedControls())
        ReleaseWinControl(Widget(placed));
}

void VisibleWinControls(TVaskReportScreenPage& page, bool visible)
{
    // Set first and for the whole page, as controls without a parent are passed over below and
    // rely on it later.
    page.setControlsVisible(visible);
    for (const TVaskReportScreenPage::TPlacedControl& placed : page.PlacedControls()) {
        QWidget* control = Widget(placed);
        // A control without a parent would show as a window of its own; it is
        // shown when it is placed.
        if (control != nullptr && control->parentWidget() != nullptr)
            control->setVisible(visible);
    }
}

void EnableWinControls(const TVaskReportScreenPage& page, bool enabled)
{
    for (const TVaskReportScreenPage::TPlacedControl& placed : page.PlacedControls())
        if (QWidget* control = Widget(placed))
            control->setEnabled(enabled);
}

std::vector<QWidget*> WinControls(const TVaskReportScreenPage& page)
{
    std::vector<QWidget*> controls;
    for (const TVaskReportScreenPage::TPlacedControl& placed : page.PlacedControls())
        if (QWidget* control = Widget(placed))
            controls.push_back(control);
    return controls;
}

void VisibleWinControls(const TVaskReportScreenDrawerBase& drawer, bool visible)
{
    for (int i = 0; i < drawer.SequentialPageCount(); ++i)
        VisibleWinControls(*drawer.getSequentialScreenPage(i), visible);
}

void EnableWinControls(const TVaskReportScreenDrawerBase& drawer, bool enabled)
{
    for (int i = 0; i < drawer.SequentialPageCount(); ++i)
        EnableWinControls(*drawer.getSequentialScreenPage(i), enabled);
}
