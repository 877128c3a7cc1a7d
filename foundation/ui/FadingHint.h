#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QTimer;
class QToolButton;

// A hint that shows over a control without taking the focus: fully visible
// for two seconds, then fading out (opacity down by 3 every 20 ms, gone 1.7 s
// later) unless the pointer is over it. It follows its control as the form
// moves and hides as soon as the control is hidden. Every message shown is
// kept; the two buttons, or Ctrl+Q and Ctrl+W while the hint shows, step back
// and forth through them, keeping the hint's bottom edge in place. While the
// hint shows, those two keys are its own and reach no short-cut of the program.
class Tffadinghint : public QWidget
{
    Q_OBJECT
public:
    explicit Tffadinghint(QWidget* parent = nullptr);

    // Centred over the control, sized for the control's width.
    void Show(const QString& amessage, QWidget* control);
    // Left edge at the control's left, vertically centred on it, sized for desiredwidth.
    void Show(const QString& amessage, QWidget* control, int desiredwidth);
    // Top-left corner at the screen point, following no control.
    void Show(const QString& amessage, int x, int y, int desiredwidth);
    void HideNow();

    // The opacity, 255 fully visible.
    int Opacity() const { return FOpacity; }
    const QStringList& Messages() const { return FMessages; }
    int MessageIndex() const { return FMessageIndex; }

    // The timers' steps; each timer runs its own. Tests run them by hand.
    void StartFadeTick();
    void FadeTick();
    void FollowTick();

    QLabel* lmessage;
    QToolButton* sbprevious;
    QToolButton* sbnext;
    QAction* actnPrevious;
    QAction* actnNext;
    QTimer* tstartfade;
    QTimer* tfade;
    QTimer* tfollow;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void ShowAt(const QString& amessage, QWidget* control, int desiredwidth, bool centred);
    void SizeTo(const QString& message);
    void Present(const QString& amessage, QPoint topLeft);
    void SetOpacity(int value);
    void StepHistory(int delta);
    void UpdateActions();

    QStringList FMessages;
    int FMessageIndex = -1;
    int FDesiredWidth = 0;
    QPointer<QWidget> FFollowControl;
    QPoint FFollowControlOrigin;
    int FOpacity = 255;
};

// Owns the program's one hint window, made on first use. The program makes
// one controller at start-up; freeing it frees the window.
class TFadingHintController
{
public:
    TFadingHintController();
    TFadingHintController(const TFadingHintController&) = delete;
    TFadingHintController& operator=(const TFadingHintController&) = delete;
    ~TFadingHintController();

    Tffadinghint& GetFadingHint();

private:
    std::unique_ptr<Tffadinghint> pfadinghint;
    TFadingHintController* FPrevious;
};

// The hint window of the controller in place (the latest one made).
Tffadinghint& GetFadingHint();
