/*
 * Shows the progress of a long operation, with optional Cancel and Cancel Now links and an
 * estimate of the time left. The caller brackets the work with StartWait and EndWait and calls
 * StepBy in between, which also runs the event loop so that the links respond. Cancel only sets a
 * flag, while Cancel Now abandons the thread and ends the wait. During a wait the parent window
 * can be blocked by an application-wide event filter that drops its input but spares the bar. The
 * random variant steps itself from a timer, for work whose length is unknown.
 */
#include "foundation/ui/VaskProgressBar.h"

#include "foundation/core/DateRoutines.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/Finally.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/VaskThread.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int BarHeight = 19;
// In milliseconds; both the step to which estimates are rounded and the change needed before the
// shown one is replaced.
constexpr qint64 EstimateStep = 5000;

// Runs an action when the watched label is clicked with the left button.
class TClickFilter : public QObject
{
public:
    TClickFilter(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , FAction(std::move(action))
    { }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            FAction();
            // The release is consumed, so the label does not handle it as well.
            return true;
        }
        return false;
    }

private:
    std::function<void()> FAction;
};

QLabel* MakeLink(const QString& caption, QWidget* bar, std::function<void()> action)
{
    auto* link = new QLabel(caption, bar);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    link->setPalette(palette);
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(new TClickFilter(link, std::move(action)));
    link->hide();
    return link;
}

// The input a disabled window must not get.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    // Close counts as input too, so the user cannot close the blocked window in the middle of the
    // wait.
    case QEvent::Close:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// The widget an event is aimed at: the receiver, or the widget a shortcut belongs to.
const QWidget* TargetWidget(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget;
    if (auto* shortcut = qobject_cast<QShortcut*>(receiver))
        return qobject_cast<QWidget*>(shortcut->parent());
    // An action can sit on several widgets; the first one found stands for all of them.
    if (auto* action = qobject_cast<QAction*>(receiver))
        for (QObject* associated : action->associatedObjects())
            if (auto* widget = qobject_cast<QWidget*>(associated))
                return widget;
    // Other receivers, such as the native window object that passes events on to widgets, have no
    // target, so their events go through and are checked again at the widget.
    return nullptr;
}

} // namespace

TVaskProgressBar::TVaskProgressBar(QWidget* parent, TMonotonicClock clock)
    : QWidget(parent)
    , FClock(std::move(clock))
    , FBtnCancel(MakeLink(tr("Cancel"), this, [this] { CancelClick(); }))
    , FBtnCancelNow(MakeLink(tr("Cancel Now"), this, [this] { CancelNowClick(); }))
    , FLblTimeLeft(new QLabel(this))
    , FPbWait(new QProgressBar(this))
{
    FBtnCancel->setObjectName("BtnCancel");
    FBtnCancelNow->setObjectName("BtnCancelNow");
    FLblTimeLeft->setObjectName("LblTimeLeft");
    FPbWait->setObjectName("PbWait");
    FLblTimeLeft->setAlignment(Qt::AlignCenter);
    FLblTimeLeft->hide();
    FPbWait->setTextVisible(false);
    setFixedHeight(BarHeight);
    hide();
}

TVaskProgressBar::~TVaskProgressBar()
{
    BlockParent(false);
}

void TVaskProgressBar::StartWait(
    int min, int max, bool showCancel, bool showTimeLeft, TVaskThread* cancelNowThread)
{
    DoStartWait(min, max, showCancel, showTimeLeft, cancelNowThread);
}

void TVaskProgressBar::DoStartWait(
    int min, int max, bool showCancel, bool showTimeLeft, TVaskThread* cancelNowThread)
{
    FVaskThread = cancelNowThread;
    FShowCancel = showCancel;
    FShowCancelNow = cancelNowThread != nullptr;
    FShowTimeLeft = showTimeLeft;
    FCancelled = false;
    FirstTime = FClock();
    // Zero means that no estimate has been shown yet in this wait.
    LastTime = 0;
    FLblTimeLeft->clear();
    FRunning = true;
    if (FDisableParent)
        BlockParent(true);
    FPbWait->setRange(min, max);
    // Starts at 0 or the nearest value in range: 10 for a range of 10 to 50. std::clamp requires
    // that min is not above max.
    FPbWait->setValue(std::clamp(0, min, max));
    if (FControlToReplace)
        FControlToReplace->hide();
    show();
    // Needed besides showEvent, because show() sends no event when the bar is already visible.
    Arrange();
}

void TVaskProgressBar::EndWait()
{
    FRunning = false;
    BlockParent(false);
    hide();
    if (FControlToReplace)
        FControlToReplace->show();
}

int TVaskProgressBar::Position() const
{
    return FPbWait->value();
}

int TVaskProgressBar::Maximum() const
{
    return FPbWait->maximum();
}

void TVaskProgressBar::StepBy(int amount)
{
    // A full bar starts over on the next step: in a range of 0 to 300, a step of 4 at 300 leads to
    // 4. The time estimate is turned off then, as it assumes a single pass.
    if (FPbWait->value() >= FPbWait->maximum()) {
        FPbWait->setValue(std::clamp(0, FPbWait->minimum(), FPbWait->maximum()));
        FShowTimeLeft = false;
        Arrange();
    }
    FPbWait->setValue(std::min(FPbWait->value() + amount, FPbWait->maximum()));
    UpdateTimeLeft();
    // Lets the links and the window be served during the work. A click is handled inside this
    // call, so the wait may already be over when it returns.
    QCoreApplication::processEvents();
}

void TVaskProgressBar::UpdateTimeLeft()
{
    const int position = FPbWait->value();
    const int min = FPbWait->minimum();
    const int max = FPbWait->maximum();
    // Without progress past the minimum there is no rate to project, and position - min would be a
    // zero divisor.
    if (!FShowTimeLeft || position <= 0 || position >= max || position <= min)
        return;
    const qint64 elapsed = FClock() - FirstTime;
    // Assumes that the rest goes at the average pace so far: 12000 ms for 40 of 100 steps gives
    // 12000 * 60 / 40 = 18000 ms.
    const qint64 estimate = elapsed * (max - position) / (position - min);
    qint64 value = LastTime;
    // Keeps the label from flickering: 18000 is shown as 5000 + 15000 = 20000; a later 16000 is
    // within 5000 of that and changes nothing, while 14000 gives 15000. The result is at least one
    // step, so it is never mistaken for the zero of LastTime.
    if (LastTime == 0 || std::llabs(estimate - LastTime) >= EstimateStep)
        value = EstimateStep + estimate / EstimateStep * EstimateStep;
    if (value == LastTime)
        return;
    FLblTimeLeft->setText(DurationToText(MSecsToDateTime(value), true, true, true, true, true, true, false));
    LastTime = value;
    Arrange();
    FPbWait->repaint();
}

// Runs a question with the progress paused and takes the time spent on it out of the estimate.
template <class Question> void TVaskProgressBar::AskPaused(Question question)
{
    DoPause();
    const qint64 asked = FClock();
    TFinally resume([this, asked] {
        // Moving the start forward keeps the elapsed time unchanged: with a start at 1000 and a
        // question open from 5000 to 9000, the start becomes 5000 and 4000 ms still count as
        // elapsed.
        FirstTime += FClock() - asked;
        DoResume();
    });
    question();
}

// Only records the wish to cancel; the operation goes on until its own code acts on it. Once it is
// recorded, further clicks just show a notice. No is the default button, so a stray Enter cancels
// nothing.
void TVaskProgressBar::CancelClick()
{
    AskPaused([this] {
        if (FCancelled)
            ShowMessageBox("The process will be cancelled at the next available opportunity.", MB_OK);
        else if (ShowMessageBox("Are you sure you wish to cancel the operation",
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
            == IDYES)
            FCancelled = true;
    });
}

void TVaskProgressBar::CancelNowClick()
{
    AskPaused([this] {
        QString question = "Are you sure you wish to terminate the operation immediately?";
        if (FShowCancel)
            question += "\n\nOnly do this if 'Cancel' hasn't worked.";
        if (ShowMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        if (FVaskThread)
            FVaskThread->Abandon();
        // Dropped after Abandon, so Arrange no longer offers Cancel Now for this thread.
        FVaskThread = nullptr;
        EndWait();
    });
}

void TVaskProgressBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

void TVaskProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without a layout to place it, the bar lies along the bottom of its parent.
    if (QWidget* parent = parentWidget(); parent && !parent->layout())
        setGeometry(0, parent->height() - BarHeight, parent->width(), BarHeight);
    Arrange();
}

// Places the links from the left and the time label at the right, and gives the bar the rest. With
// captions of 40 and 60, a label text of 80 and a width of 400, Cancel Now starts at 5 + 45 + 5 =
// 55, the bar at 55 + 65 + 5 = 125, and it is 400 - 90 - 5 - 125 = 180 wide.
void TVaskProgressBar::Arrange()
{
    FBtnCancel->setVisible(FShowCancel);
    FBtnCancelNow->setVisible(FShowCancelNow && FVaskThread);
    FLblTimeLeft->setVisible(FShowTimeLeft);
    const int h = height();
    const auto captionWidth = [](const QLabel* label) {
        // isVisibleTo ignores whether the bar itself is shown; isVisible would give zero widths
        // while it is still hidden.
        return label->isVisibleTo(label->parentWidget())
            ? label->fontMetrics().horizontalAdvance(label->text()) + 5
            : 0;
    };
    const int cancelWidth = captionWidth(FBtnCancel);
    FBtnCancel->setGeometry(5, 2, cancelWidth, h - 4);
    const int nowLeft = 5 + cancelWidth + (FBtnCancelNow->isVisibleTo(this) ? 5 : 0);
    const int nowWidth = captionWidth(FBtnCancelNow);
    FBtnCancelNow->setGeometry(nowLeft, 2, nowWidth, h - 4);
    const int labelWidth = FLblTimeLeft->isVisibleTo(this)
        ? FLblTimeLeft->fontMetrics().horizontalAdvance(FLblTimeLeft->text()) + 10
        : 0;
    FLblTimeLeft->setGeometry(width() - labelWidth, 0, labelWidth, h);
    const bool anyLink = cancelWidth > 0 || nowWidth > 0;
    const int barLeft = anyLink ? nowLeft + nowWidth + 5 : 0;
    FPbWait->setGeometry(barLeft, 2, std::max(0, width() - labelWidth - 5 - barLeft), h - 2);
}

void TVaskProgressBar::BlockParent(bool block)
{
    // FBlockedWindow doubles as the mark that the filter is installed, so repeated calls either
    // way do nothing.
    if (block && !FBlockedWindow && parentWidget()) {
        FBlockedWindow = parentWidget()->window();
        qApp->installEventFilter(this);
    } else if (!block && FBlockedWindow) {
        FBlockedWindow = nullptr;
        qApp->removeEventFilter(this);
    }
}

bool TVaskProgressBar::eventFilter(QObject* watched, QEvent* event)
{
    if (FBlockedWindow && IsUserInput(event->type())) {
        const QWidget* target = TargetWidget(watched);
        // Only the blocked window itself is cut off. Dialogs have a window of their own, so the
        // questions asked by the links can still be answered.
        if (target && target->window() == FBlockedWindow && target != this && !isAncestorOf(target)) {
            if (event->type() == QEvent::ShortcutOverride)
                event->accept(); // claimed here, so no shortcut of the window fires
            else
                event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TVaskRandomProgressBar::TVaskRandomProgressBar(QWidget* parent, TMonotonicClock clock)
    : TVaskProgressBar(parent, std::move(clock))
    , Timer(new QTimer(this))
{
    Timer->setInterval(250);
    // Each tick adds 0 to 9, on average 4.5, so the 300 units last about 67 ticks or 17 seconds
    // before StepBy starts the bar over.
    connect(Timer, &QTimer::timeout, this, [this] { StepBy(int(QRandomGenerator::global()->bounded(10))); });
}

void TVaskRandomProgressBar::StartWait(TVaskThread* cancelNowThread)
{
    TVaskProgressBar::StartWait(0, 300, false, false, cancelNowThread);
    Timer->start();
}

void TVaskRandomProgressBar::EndWait()
{
    Timer->stop();
    // Shows a full bar for the end; repaint draws it at once, since a queued update would come
    // only after the bar is hidden.
    PbWait()->setValue(PbWait()->maximum());
    PbWait()->repaint();
    TVaskProgressBar::EndWait();
}

void TVaskRandomProgressBar::DoPause()
{
    Timer->stop();
}

void TVaskRandomProgressBar::DoResume()
{
    // The question may have ended the wait, as Cancel Now does; the timer that DoPause stopped
    // must then stay stopped.
    if (Running())
        Timer->start();
}
