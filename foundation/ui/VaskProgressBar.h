#pragma once

#include "foundation/core/MonotonicClock.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;
class TVaskThread;

// A bar at the bottom of a window for a long operation: the progress, an
// optional estimate of the time left, and the links "Cancel" (ask the
// operation to stop at its next opportunity; the operation reads Cancelled
// after its steps) and "Cancel Now" (give up the worker thread at once).
//
// With DisableParent the bar's window takes no input while the bar runs -
// clicks, keys, wheel, shortcuts and closing are swallowed - yet the links
// stay clickable; other windows (tool windows included) stay usable.
// ControlToReplace is hidden while the bar shows. Each step processes
// pending events, so the window repaints and a link click runs inside the
// operation.
class TVaskProgressBar : public QWidget
{
    Q_OBJECT
public:
    explicit TVaskProgressBar(QWidget* parent = nullptr, TMonotonicClock clock = SystemMonotonicClock());
    ~TVaskProgressBar() override;

    void StartWait(
        int min, int max, bool showCancel, bool showTimeLeft, TVaskThread* cancelNowThread = nullptr);
    virtual void EndWait();
    void StepIt() { StepBy(1); }
    void StepBy(int amount);

    bool Cancelled() const { return FCancelled; }
    bool DisableParent() const { return FDisableParent; }
    void SetDisableParent(bool value) { FDisableParent = value; }
    QWidget* ControlToReplace() const { return FControlToReplace; }
    void SetControlToReplace(QWidget* control) { FControlToReplace = control; }

    int Position() const;
    int Maximum() const;

    QLabel* BtnCancel() const { return FBtnCancel; }
    QLabel* BtnCancelNow() const { return FBtnCancelNow; }
    QLabel* LblTimeLeft() const { return FLblTimeLeft; }
    QProgressBar* PbWait() const { return FPbWait; }

protected:
    // True from StartWait to EndWait.
    bool Running() const { return FRunning; }
    virtual void DoPause() { }
    virtual void DoResume() { }
    virtual void DoStartWait(
        int min, int max, bool showCancel, bool showTimeLeft, TVaskThread* cancelNowThread);

    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CancelClick();
    void CancelNowClick();
    void UpdateTimeLeft();
    void Arrange();
    void BlockParent(bool block);
    // Time spent in a question is left out of the estimate.
    template <class Question> void AskPaused(Question question);

    TMonotonicClock FClock;
    QLabel* FBtnCancel;
    QLabel* FBtnCancelNow;
    QLabel* FLblTimeLeft;
    QProgressBar* FPbWait;
    bool FShowCancel = false;
    bool FShowCancelNow = false;
    bool FShowTimeLeft = false;
    QPointer<TVaskThread> FVaskThread;
    bool FCancelled = false;
    bool FRunning = false;
    qint64 FirstTime = 0;
    qint64 LastTime = 0;
    bool FDisableParent = true;
    QPointer<QWidget> FControlToReplace;
    QPointer<QWidget> FBlockedWindow;
};

// A bar for operations of unknown length: it fills itself at random every 250 ms.
class TVaskRandomProgressBar : public TVaskProgressBar
{
    Q_OBJECT
public:
    explicit TVaskRandomProgressBar(
        QWidget* parent = nullptr, TMonotonicClock clock = SystemMonotonicClock());

    // Runs from 0 to 300 with no Cancel link and no time left.
    void StartWait(TVaskThread* cancelNowThread = nullptr);
    void EndWait() override;
    void Pause() { DoPause(); }
    void Resume() { DoResume(); }

    QTimer* Timer;

protected:
    void DoPause() override;
    void DoResume() override;
};
