/*
 * Builds live push buttons for screen reports and forwards showing and enabling to the
 * page-control functions. A button's tag is stored on the widget as a dynamic property and read
 * again at each click, so the handler needs nothing but the sender.
 */
#include "foundation/report/widgets/ReportWinControls.h"

#include "foundation/report/widgets/ReportPageControls.h"

#include <QPushButton>

namespace {

constexpr char ButtonTagProperty[] = "Tag";

} // namespace

std::unique_ptr<TVaskReportControlCell> TVaskReportWinControls::NewButtonCell(
    const QString& caption, const QPaintDevice& canvas, int tag, TButtonClick onClick) const
{
    TVaskReportButtonClick click;
    // An empty handler must stay empty: wrapped in the lambda it would look callable, get
    // connected, and throw on the first click.
    if (onClick)
        click = [handler = std::move(onClick)](QPushButton& sender) { handler(ButtonTag(sender)); };
    return CreateButtonCell(caption, canvas, tag, std::move(click));
}

void TVaskReportWinControls::setVisible(const TVaskReportScreenDrawerBase& drawer, bool visible) const
{
    VisibleWinControls(drawer, visible);
}

void TVaskReportWinControls::setEnabled(const TVaskReportScreenDrawerBase& drawer, bool enabled) const
{
    EnableWinControls(drawer, enabled);
}

std::unique_ptr<TVaskReportWinControlScreenCell> CreateButtonCell(
    const QString& caption, const QPaintDevice& canvas, int tag, TVaskReportButtonClick onClick)
{
    auto owned = std::make_unique<QPushButton>(caption);
    QPushButton* button = owned.get();
    button->setProperty(ButtonTagProperty, tag);
    button->resize(ReportButtonSize(caption, button->font(), canvas));
    // The button is also the context of the connection, so the captured pointer is not used after
    // the button is gone.
    if (onClick)
        QObject::connect(button, &QPushButton::clicked, button,
            [button, handler = std::move(onClick)] { handler(*button); });
    return std::make_unique<TVaskReportWinControlScreenCell>(owned.release());
}

int ButtonTag(const QWidget& control)
{
    return control.property(ButtonTagProperty).toInt();
}

int ButtonTag(const QPushButton& sender)
{
    // The cast selects the QWidget overload; without it this function would call itself forever.
    return ButtonTag(static_cast<const QWidget&>(sender));
}
