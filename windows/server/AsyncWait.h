#pragma once

#include "foundation/ui/VaskForm.h"
#include "server/ServerWait.h"

#include <QTimer>

#include <memory>

class QLabel;
class QPushButton;
class QWidget;
class TWaitSpinner;

// The small window the user waits in while a server call runs: frameless and
// see-through, 294 pixels wide. Nothing shows for the first second (height 0);
// then the circle with its spinner (height 54); after five seconds the cream
// strip with the progress text and the "Stop Waiting" button below it (height
// 91). It polls the exchange every 50 ms and, once it has ended, runs the
// callback and closes itself. The user cannot close it, but "Stop Waiting"
// abandons the exchange, which then ends as one without a reply. The busy
// cursor is shown while it is up.
class Tfroasyncwait : public TVaskForm
{
    Q_OBJECT
public:
    explicit Tfroasyncwait(QWidget* parent = nullptr);

    static constexpr int WindowWidth = 294;
    static constexpr int PollInterval = 50;
    static constexpr int AnimationDelay = 1000;
    static constexpr int StripDelay = 5000;

    TAsyncCallback callback;
    std::shared_ptr<TServerAsyncProxy> proxy;
    bool callbackonerror = false;

    // The steps of the three timers, public so that they can be driven directly.
    // Poll: once the exchange has ended, runs the callback and closes.
    void Poll();
    // Shows the circle and starts the spinner.
    void ShowAnimation();
    // Shows the progress strip.
    void ShowStrip();

    // Puts the transfer's progress into the strip.
    void ChannelProgress(bool sending, qint64 transferred, qint64 total);
    // "Stop Waiting": abandons the exchange and ends the wait as one without a reply.
    void StopWaiting();

    QWidget* sanimationbackground;
    TWaitSpinner* Image1;
    QWidget* sprogressbackground;
    QLabel* lprogress;
    QPushButton* bstopwaiting;
    QTimer Timer1;
    QTimer Timer2;
    QTimer Timer3;

public slots:
    void reject() override;

protected:
    void initialise() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void StopTimers();
    void SetHeight(int height);

    bool fcanclose = false;
    bool FCursorSet = false;
};

// The wait in the wait window, as the call engine asks for it.
TServerWaitHandler ServerWaitWindow();
// Puts the wait window behind every server call of the program.
void RegisterServerWaitWindow();
