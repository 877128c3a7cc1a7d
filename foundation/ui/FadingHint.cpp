/*
 * Shows messages in a small window that floats over a control and fades away. Each Show first
 * calls HideNow, sizes the window with SizeTo, then lets Present record the message and start the
 * timers. The start timer hands over to the fade timer, which lowers the opacity until HideNow
 * runs, while the follow timer keeps the window on its control. Stepping through the stored
 * messages changes text, size and position but leaves the timers alone. The window is reached
 * through a controller, which must exist first.
 */
#include "foundation/ui/FadingHint.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ComponentUtils.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr QSize DesignClientSize(371, 68);
constexpr QPoint MessageTopLeft(13, 16);
constexpr QSize ButtonSize(23, 22);
constexpr int ButtonsTop = 36;
constexpr int FadeStep = 3;

TFadingHintController*& CurrentController()
{
    static TFadingHintController* controller = nullptr;
    return controller;
}

} // namespace

Tffadinghint::Tffadinghint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , lmessage(new QLabel(this))
    , sbprevious(new QToolButton(this))
    , sbnext(new QToolButton(this))
    , actnPrevious(new QAction(tr("Previous"), this))
    , actnNext(new QAction(tr("Next"), this))
    , tstartfade(new QTimer(this))
    , tfade(new QTimer(this))
    , tfollow(new QTimer(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Without this the corners outside the rounded body would be filled in.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    lmessage->setWordWrap(true);
    // Markup in a message is shown literally, which also matches the plain text that SizeTo
    // measures.
    lmessage->setTextFormat(Qt::PlainText);
    lmessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lmessage->move(MessageTopLeft);

    // The hint never has the focus, and Ctrl+Q and Ctrl+W are also the main window's keys for the
    // previous and next patient: while the hint shows, its event filter takes the two keys before any
    // short-cut sees them (see eventFilter), so the actions carry no short-cut of their own.
    actnPrevious->setToolTip(tr("Previous (Ctrl+Q)"));
    actnNext->setToolTip(tr("Next (Ctrl+W)"));
    actnPrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    actnNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // A button takes its icon, tool tip and enabled state from its action, so UpdateActions only
    // has to set the actions.
    sbprevious->setDefaultAction(actnPrevious);
    sbnext->setDefaultAction(actnNext);
    for (QToolButton* button : {sbprevious, sbnext}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    sbprevious->setGeometry(QRect(QPoint(13, ButtonsTop), ButtonSize));
    sbnext->setGeometry(QRect(QPoint(37, ButtonsTop), ButtonSize));
    connect(actnPrevious, &QAction::triggered, this, [this] { StepHistory(-1); });
    connect(actnNext, &QAction::triggered, this, [this] { StepHistory(1); });

    tstartfade->setInterval(2000);
    tstartfade->setSingleShot(true);
    tfade->setInterval(20);
    tfollow->setInterval(10);
    connect(tstartfade, &QTimer::timeout, this, &Tffadinghint::StartFadeTick);
    connect(tfade, &QTimer::timeout, this, &Tffadinghint::FadeTick);
    connect(tfollow, &QTimer::timeout, this, &Tffadinghint::FollowTick);

    // SizeTo derives its bottom margin from this height and the button position: 68 - (36 + 22) =
    // 10.
    resize(DesignClientSize);
    UpdateActions();
}

void Tffadinghint::Show(const QString& amessage, QWidget* control)
{
    ShowAt(amessage, control, control->width(), true);
}

void Tffadinghint::Show(const QString& amessage, QWidget* control, int desiredwidth)
{
    ShowAt(amessage, control, desiredwidth, false);
}

void Tffadinghint::ShowAt(const QString& amessage, QWidget* control, int desiredwidth, bool centred)
{
    control->repaint();
    HideNow();
    FFollowControl = control;
    FFollowControlOrigin = control->mapToGlobal(QPoint(0, 0));
    FDesiredWidth = desiredwidth;
    // The size must be settled before the position, which is worked out from width() and height().
    SizeTo(amessage);
    const int left =
        centred ? FFollowControlOrigin.x() + (control->width() - width()) / 2 : FFollowControlOrigin.x();
    // A hint taller than its control sticks out evenly: 68 over a control 20 high starts 24 above
    // it.
    const int top = FFollowControlOrigin.y() + (control->height() - height()) / 2;
    Present(amessage, QPoint(left, top));
}

void Tffadinghint::Show(const QString& amessage, int x, int y, int desiredwidth)
{
    HideNow();
    FFollowControl = nullptr;
    FDesiredWidth = desiredwidth;
    SizeTo(amessage);
    Present(amessage, QPoint(x, y));
}

void Tffadinghint::SizeTo(const QString& message)
{
    // Read before anything is resized; the buttons are put back at the same distance from the
    // bottom, so the margin stays 10 from call to call.
    const int margin = height() - (sbnext->y() + sbnext->height());
    const int sides = lmessage->x();
    // The height is practically unlimited, so only the width wraps the text; a desired width of
    // 200 wraps at 187, and very small ones at 1 or more.
    const QRect measured = lmessage->fontMetrics().boundingRect(
        QRect(0, 0, std::max(1, FDesiredWidth - sides), 1000000), Qt::TextWordWrap, message);
    lmessage->resize(measured.width(), measured.height() + 2);
    // Text measured 18 high gives a label of 20 and a window of 16 + 20 + 10 + 22 = 68, with the
    // buttons at 36, right below the label.
    const int clientHeight = lmessage->y() + lmessage->height() + margin + sbnext->height();
    resize(lmessage->width() + 2 * sides, clientHeight);
    const int buttonsTop = clientHeight - sbnext->height() - margin;
    sbnext->move(sbnext->x(), buttonsTop);
    sbprevious->move(sbprevious->x(), buttonsTop);
}

void Tffadinghint::Present(const QString& amessage, QPoint topLeft)
{
    // Repeated messages are stored again, and showing one moves the position to the newest, so
    // Next is disabled afterwards.
    FMessages.append(amessage);
    FMessageIndex = int(FMessages.size()) - 1;
    lmessage->setText(amessage);
    SetOpacity(255);
    tstartfade->start();
    move(topLeft);
    show();
    raise();
    UpdateActions();
    tfollow->start();
    // On the application object the filter sees keys meant for other windows too, which it needs
    // because the hint never has the focus.
    qApp->installEventFilter(this);
}

void Tffadinghint::HideNow()
{
    tstartfade->stop();
    tfade->stop();
    tfollow->stop();
    hide();
    UpdateActions();
    qApp->removeEventFilter(this);
}

bool Tffadinghint::eventFilter(QObject* watched, QEvent* event)
{
    const bool override = event->type() == QEvent::ShortcutOverride;
    if (!isVisible() || (!override && event->type() != QEvent::KeyPress))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The whole combination must match, so Ctrl+Shift+Q passes through.
    QAction* action = key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_Q) ? actnPrevious
        : key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::Key_W)             ? actnNext
                                                                                     : nullptr;
    if (!action)
        return QWidget::eventFilter(watched, event);
    // Accepting the override keeps the key from every short-cut; the key press that follows steps.
    event->accept();
    // At either end of the history the action is disabled and trigger() does nothing, but the key
    // is still swallowed.
    if (!override)
        action->trigger();
    return true;
}

void Tffadinghint::StartFadeTick()
{
    tstartfade->stop();
    tfade->start();
}

void Tffadinghint::FadeTick()
{
    // From 255 the value falls by 3 to reach 3 after 84 ticks, and tick 85 makes it 0 and hides
    // the hint; it never goes negative.
    const int next = FOpacity < 4 ? 0 : FOpacity - FadeStep;
    SetOpacity(next);
    if (next == 0)
        HideNow();
}

void Tffadinghint::FollowTick()
{
    try {
        // Null for a hint shown at a screen point, and also once the control has been destroyed,
        // as the pointer is a QPointer; there is then no position to follow.
        if (!FFollowControl) {
            raise();
            return;
        }
        if (!IsReallyVisible(FFollowControl)) {
            HideNow();
            return;
        }
        raise();
        const QPoint origin = FFollowControl->mapToGlobal(QPoint(0, 0));
        // Moving by the control's own shift keeps the hint's offset, including one changed by
        // StepHistory: a control going from x 100 to 110 moves the hint 10 to the right.
        move(pos() + (origin - FFollowControlOrigin));
        FFollowControlOrigin = origin;
    } catch (...) {
        // Nothing may be thrown into the Qt event loop that called this slot, so the hint is given
        // up instead.
        HideNow();
    }
}

void Tffadinghint::SetOpacity(int value)
{
    FOpacity = value;
    setWindowOpacity(value / 255.0);
}

void Tffadinghint::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    SetOpacity(255);
    tstartfade->stop();
    tfade->stop();
}

void Tffadinghint::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Leaving starts the fade at once, without the two-second wait; a hint already hidden must not
    // start its timer again.
    if (isVisible())
        tfade->start();
}

void Tffadinghint::StepHistory(int delta)
{
    if (FMessages.isEmpty())
        return;
    FMessageIndex = std::clamp(FMessageIndex + delta, 0, int(FMessages.size()) - 1);
    const int oldHeight = height();
    SizeTo(FMessages[FMessageIndex]);
    lmessage->setText(FMessages[FMessageIndex]);
    // The top moves by the difference in height: going from 68 to 88 high moves it up 20, so the
    // bottom edge and the buttons stay under the pointer.
    move(x(), y() + oldHeight - height());
    UpdateActions();
}

void Tffadinghint::UpdateActions()
{
    actnPrevious->setEnabled(!FMessages.isEmpty() && FMessageIndex > 0);
    actnNext->setEnabled(!FMessages.isEmpty() && FMessageIndex < FMessages.size() - 1);
}

void Tffadinghint::paintEvent(QPaintEvent*)
{
    // The rounded body: info background inside a 3-pixel highlight edge.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 3);
    painter.setPen(pen);
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    // The pen is centred on the path, so half its width, 1.5, is taken off each side to keep the
    // edge inside the window.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 10, 10);
}

// Each controller remembers the one it replaces and puts it back when destroyed, so nested
// controllers must go in the reverse order of their making.
TFadingHintController::TFadingHintController()
    : FPrevious(std::exchange(CurrentController(), this))
{ }

TFadingHintController::~TFadingHintController()
{
    CurrentController() = FPrevious;
}

Tffadinghint& TFadingHintController::GetFadingHint()
{
    // Made late because a widget needs the application object, which the controller itself does
    // not.
    if (!pfadinghint)
        pfadinghint = std::make_unique<Tffadinghint>();
    return *pfadinghint;
}

Tffadinghint& GetFadingHint()
{
    if (!CurrentController())
        throw Exception("The fading hint is used before its controller was made");
    return CurrentController()->GetFadingHint();
}
