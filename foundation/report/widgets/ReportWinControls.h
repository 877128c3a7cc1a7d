#pragma once

#include "foundation/report/ReportControls.h"
#include "foundation/report/widgets/ReportWinControlCell.h"

class QPushButton;

// The controls of screen reports shown in a window: live push buttons, shown,
// hidden, enabled and disabled on the pages of a drawer.
class TVaskReportWinControls : public TVaskReportControls
{
public:
    // CreateButtonCell, the handler called with the button's tag.
    std::unique_ptr<TVaskReportControlCell> NewButtonCell(
        const QString& caption, const QPaintDevice& canvas, int tag, TButtonClick onClick) const override;
    void setVisible(const TVaskReportScreenDrawerBase& drawer, bool visible) const override;
    void setEnabled(const TVaskReportScreenDrawerBase& drawer, bool enabled) const override;
};

// Click handler of a report button; the sender is the button, whose tag
// ButtonTag reads.
using TVaskReportButtonClick = std::function<void(QPushButton& sender)>;

// A screen cell holding a new push button with the caption, tag and click
// handler, of its design size (ReportButtonSize) in the button's own font.
std::unique_ptr<TVaskReportWinControlScreenCell> CreateButtonCell(
    const QString& caption, const QPaintDevice& canvas, int tag, TVaskReportButtonClick onClick);
// The tag a report button was created with; 0 for other controls.
int ButtonTag(const QWidget& control);
// The same for the sender of a click handler, so that builders which never
// include the button's class can read it.
int ButtonTag(const QPushButton& sender);
