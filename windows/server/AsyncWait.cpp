/*
 * Shows a modal window while a server call runs and hands the answer to a callback. WaitInWindow
 * fills a leased window and blocks in exec; Timer1 or the proxy's answer notice leads to Poll,
 * which calls the callback and closes the window. Timer2 and Timer3 first reveal the circle and
 * then the strip, so a quick answer shows neither. The proxy is shared between caller and window,
 * and its handlers must be cleared before the lease ends.
 */
#include "windows/server/AsyncWait.h"

#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "server/AsyncProxy.h"
#include "windows/server/WaitSpinner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <exception>

namespace {

constexpr int CircleWidth = 62;
constexpr int CircleHeight = 54;
constexpr int StripTop = 60;
constexpr int StripHeight = 31;
constexpr int ButtonWidth = 92;
constexpr int ButtonMargin = 4;
const QString InitialProgress = QStringLiteral("Uploading ...");

void WaitInWindow(bool callbackonerror, const std::shared_ptr<TServerAsyncProxy>& proxy, QWidget* parentform,
    const TAsyncCallback& callback)
{
    bool called = false;
    // The flag is set before the callback runs, so a callback that throws still counts as called
    // and is not called again with null below.
    const TAsyncCallback once = [&](TServerAsyncProxy* answered) {
        called = true;
        callback(answered);
    };
    try {
        TFormLease<Tfroasyncwait> form;
        try {
            form->callback = once;
            form->callbackonerror = callbackonerror;
            form->proxy = proxy;
            form->setVisible(false);
            if (proxy) {
                proxy->SetOnProgress([&form](bool sending, qint64 transferred, qint64 total) {
                    form->ChannelProgress(sending, transferred, total);
                });
                // An answer is taken at once rather than at the next poll.
                Tfroasyncwait* window = &*form;
                // The zero delay leaves the proxy's notification before Poll runs. By then the
                // window may have closed and dropped its proxy, hence the test.
                proxy->SetOnAnswerReceived([window] {
                    SingleShotGuarded(0, window, [window] {
                        if (window->proxy)
                            window->Poll();
                    });
                });
            }
            // No owner form: over the window active at the time, else the main window.
            if (QWidget* over = parentform ? parentform->window() : WindowToOpenOver()) {
                // The circle, shown first, is centred; the strip grows below it.
                const QRect parent = over->frameGeometry();
                // Centres the window across but only the circle's height down: a parent at top 100
                // and 600 high gives 100 + 300 - 27 = 373.
                form->move(parent.left() + parent.width() / 2 - form->width() / 2,
                    parent.top() + parent.height() / 2 - CircleHeight / 2);
                // Asking for the id creates the native window, without which windowHandle would be
                // null.
                form->winId();
                if (QWindow* window = form->windowHandle())
                    window->setTransientParent(over->windowHandle());
            }
            form->exec();
        } catch (...) {
            // The progress handler refers to the leased form, so both ways out clear the handlers
            // while the form still exists.
            if (proxy) {
                proxy->SetOnProgress(nullptr);
                proxy->SetOnAnswerReceived(nullptr);
            }
            throw;
        }
        if (proxy) {
            proxy->SetOnProgress(nullptr);
            proxy->SetOnAnswerReceived(nullptr);
        }
    } catch (const std::exception&) {
        // Reached when the wait itself failed, for example in making the window; the caller then
        // hears of it only if it asked for errors.
        if (!called && callbackonerror)
            callback(nullptr);
    }
}

} // namespace

Tfroasyncwait::Tfroasyncwait(QWidget* parent)
    : TVaskForm(parent)
    , sanimationbackground(new QFrame(this))
    , Image1(new TWaitSpinner(sanimationbackground))
    , sprogressbackground(new QFrame(this))
    , lprogress(new QLabel(InitialProgress, sprogressbackground))
    , bstopwaiting(new QPushButton(QStringLiteral("Stop Waiting"), sprogressbackground))
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setFixedWidth(WindowWidth);

    sanimationbackground->setObjectName(QStringLiteral("sanimationbackground"));
    sanimationbackground->setGeometry((WindowWidth - CircleWidth) / 2, 0, CircleWidth, CircleHeight);
    // Radii of half the width and half the height, 31 and 27, turn the rectangle into an ellipse.
    sanimationbackground->setStyleSheet(QStringLiteral(
        "#sanimationbackground { background-color: white; border: none; border-radius: %1px %2px; }")
                                            .arg(CircleWidth / 2)
                                            .arg(CircleHeight / 2));
    Image1->setGeometry((CircleWidth - 56) / 2, (CircleHeight - 49) / 2, 56, 49);

    sprogressbackground->setObjectName(QStringLiteral("sprogressbackground"));
    sprogressbackground->setGeometry(0, StripTop, WindowWidth, StripHeight);
    sprogressbackground->setStyleSheet(
        QStringLiteral("#sprogressbackground { background-color: #FFFBF0; border: none; }"));
    // Three margins are taken off: left of the label, between label and button, and right of the
    // button.
    lprogress->setGeometry(ButtonMargin, 0, WindowWidth - ButtonWidth - 3 * ButtonMargin, StripHeight);
    lprogress->setAlignment(Qt::AlignCenter);
    lprogress->setTextFormat(Qt::PlainText);
    bstopwaiting->setGeometry(
        WindowWidth - ButtonWidth - ButtonMargin, ButtonMargin, ButtonWidth, StripHeight - 2 * ButtonMargin);
    // Keeps Enter in the dialog from pressing the button and ending the wait.
    bstopwaiting->setAutoDefault(false);
    ConnectGuarded(bstopwaiting, &QPushButton::clicked, this, [this] { StopWaiting(); });

    Timer1.setInterval(PollInterval);
    Timer2.setInterval(AnimationDelay);
    Timer2.setSingleShot(true);
    Timer3.setInterval(StripDelay);
    Timer3.setSingleShot(true);
    ConnectGuarded(&Timer1, &QTimer::timeout, this, &Tfroasyncwait::Poll);
    ConnectGuarded(&Timer2, &QTimer::timeout, this, &Tfroasyncwait::ShowAnimation);
    ConnectGuarded(&Timer3, &QTimer::timeout, this, &Tfroasyncwait::ShowStrip);
}

// Clears what an earlier wait left behind, so it must run before the callback and proxy of a new
// wait are set.
void Tfroasyncwait::initialise()
{
    lprogress->setText(InitialProgress);
    callback = nullptr;
    proxy.reset();
    callbackonerror = false;
    fcanclose = false;
}

void Tfroasyncwait::SetHeight(int height)
{
    // A window of no height has nothing to paint on.
    setUpdatesEnabled(height > 1);
    setFixedHeight(height);
}

void Tfroasyncwait::StopTimers()
{
    Timer1.stop();
    Timer2.stop();
    Timer3.stop();
}

void Tfroasyncwait::showEvent(QShowEvent* event)
{
    fcanclose = false;
    // Override cursors stack up, so the flag pairs each set with one restore in hideEvent.
    if (!FCursorSet) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        FCursorSet = true;
    }
    Timer1.start();
    Timer2.start();
    Timer3.start();
    SetHeight(1);
    // The window is open and modal from now on but has no height until ShowAnimation.
    SetHeight(0);
    Image1->Stop();
    TVaskForm::showEvent(event);
}

void Tfroasyncwait::hideEvent(QHideEvent* event)
{
    if (FCursorSet) {
        QApplication::restoreOverrideCursor();
        FCursorSet = false;
    }
    StopTimers();
    Image1->Stop();
    proxy.reset();
    TVaskForm::hideEvent(event);
}

void Tfroasyncwait::closeEvent(QCloseEvent* event)
{
    // The user cannot close the window; Poll sets fcanclose when the wait is over. The same rule
    // in reject covers Escape.
    if (!fcanclose) {
        event->ignore();
        return;
    }
    TVaskForm::closeEvent(event);
}

void Tfroasyncwait::reject()
{
    if (fcanclose)
        TVaskForm::reject();
}

void Tfroasyncwait::ShowAnimation()
{
    Timer2.stop();
    SetHeight(sanimationbackground->height());
    Image1->Start();
}

void Tfroasyncwait::ShowStrip()
{
    Timer3.stop();
    // Circle and strip together: 60 + 31 = 91 high.
    SetHeight(sprogressbackground->y() + sprogressbackground->height());
}

void Tfroasyncwait::Poll()
{
    // Waiting goes on only while a proxy is busy without an answer. No proxy, or one that stopped
    // without answering, ends the wait.
    if (proxy && !proxy->AnswerReceived() && proxy->Busy())
        return;
    // Stopped before the callback, because a callback that opens a dialog runs the event loop,
    // where Timer1 would enter Poll again.
    StopTimers();
    Image1->Stop();
    SetHeight(1);
    // The window keeps the proxy alive until the answer has been processed.
    const std::shared_ptr<TServerAsyncProxy> held = proxy;
    // An answer goes to the callback; a missing one is passed as null only if errors were asked
    // for. An exception is shown here and goes no further, so the window still closes.
    try {
        if (held && held->AnswerReceived())
            callback(held.get());
        else if (held && callbackonerror)
            callback(nullptr);
    } catch (const std::exception& error) {
        ShowMessageBox(QString::fromUtf8(error.what()), MB_OK);
    }
    proxy.reset();
    fcanclose = true;
    done(QDialog::Accepted);
}

void Tfroasyncwait::StopWaiting()
{
    // Polls at once instead of waiting for Timer1. Poll still decides by the proxy's state whether
    // the wait ends.
    if (proxy)
        proxy->Abandon();
    Poll();
}

void Tfroasyncwait::ChannelProgress(bool sending, qint64 transferred, qint64 total)
{
    // Once all is sent, say 500 of 500, the server's work is what remains, so the count gives way
    // to a text.
    if (sending && transferred == total)
        lprogress->setText(QStringLiteral("Server processing message ..."));
    else
        lprogress->setText(
            (sending ? QStringLiteral("Uploading message ") : QStringLiteral("Downloading reply "))
            + QString::number(transferred) + QStringLiteral(" of ") + QString::number(total));
}

TServerWaitHandler ServerWaitWindow()
{
    return WaitInWindow;
}

void RegisterServerWaitWindow()
{
    SetServerWaitHandler(ServerWaitWindow());
}
