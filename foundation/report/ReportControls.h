#pragma once

#include "foundation/report/ReportControlCell.h"

#include <QString>

#include <functional>
#include <memory>

class QFont;
class QPaintDevice;
class TVaskReportScreenDrawerBase;

// The design size of a report push button with the caption: as wide as the
// caption followed by "MM" in the font on the canvas (the reference device of
// the screen report) and 25 pixels high, its size at 96 pixels per inch.
QSize ReportButtonSize(const QString& caption, const QFont& font, const QPaintDevice& canvas);

// The controls of screen reports, as report builders ask for them. This one
// is for screen reports drawn without a window: its buttons take their room,
// in the application's font, but hold no control, and there is nothing to
// show or enable. The widget part's (foundation/report/widgets/ReportWinControls.h)
// makes live push buttons.
class TVaskReportControls
{
public:
    virtual ~TVaskReportControls() = default;

    // Called with the tag of the button clicked.
    using TButtonClick = std::function<void(int tag)>;

    // A cell with a push button of the caption and tag (ReportButtonSize).
    virtual std::unique_ptr<TVaskReportControlCell> NewButtonCell(
        const QString& caption, const QPaintDevice& canvas, int tag, TButtonClick onClick) const;
    // Shows or hides (enables or disables) the controls of every page of the drawer.
    virtual void setVisible(const TVaskReportScreenDrawerBase&, bool) const { }
    virtual void setEnabled(const TVaskReportScreenDrawerBase&, bool) const { }
};
