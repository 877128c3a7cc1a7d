#pragma once

#include "foundation/ui/VaskPageControl.h"

#include <QBrush>
#include <QFont>
#include <QMetaObject>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include <functional>

// The list of a wizard's steps, painted down the left edge between "Start"
// and "Finish" with the active step marked. It moves a page control (or a
// tab widget) to the page of the active step and keeps the wizard's
// Previous, Next and Finish buttons enabled as the position allows.
class TWizardStep : public QWidget
{
    Q_OBJECT
public:
    // Answers false to refuse a change of step; ActiveStep then stays.
    using TWizardStepValidateStepChange = std::function<bool(TWizardStep* wizard)>;
    // Runs after the buttons were enabled by position, so the form can override them.
    using TWizardStepValidateButtons = std::function<void(TWizardStep* wizard)>;

    explicit TWizardStep(QWidget* parent = nullptr);

    const QStringList& Steps() const { return FSteps; }
    void SetSteps(const QStringList& steps);
    int ActiveStep() const { return FActiveStep; }
    // Ignored for a step out of range or the current one.
    void SetActiveStep(int step);
    // The step before the last change.
    int LastStep() const { return FLastStep; }

    // The captions' font; the active step's caption is drawn in its bold form.
    const QFont& Font() const { return FFont; }
    void SetFont(const QFont& font);
    const QBrush& BackBrush() const { return FBackBrush; }
    void SetBackBrush(const QBrush& brush);
    // The captions are drawn in the text pen's colour.
    const QPen& TextPen() const { return FTextPen; }
    void SetTextPen(const QPen& pen);
    const QPen& LinePen() const { return FLinePen; }
    void SetLinePen(const QPen& pen);
    const QPen& HighlightPen() const { return FHighlightPen; }
    void SetHighlightPen(const QPen& pen);
    const QBrush& HighlightBrush() const { return FHighlightbrush; }
    void SetHighlightBrush(const QBrush& brush);

    TVaskPageControl* PageControl() const { return FVaskPageControl; }
    void SetPageControl(TVaskPageControl* pageControl);
    QTabWidget* WinPageControl() const { return FWinPageControl; }
    void SetWinPageControl(QTabWidget* tabs);

    QPushButton* Previous() const { return FPrevious; }
    void SetPrevious(QPushButton* button);
    QPushButton* Next() const { return FNext; }
    void SetNext(QPushButton* button);
    // Only stored: the form handles its click.
    QPushButton* Finish() const { return FFinish; }
    void SetFinish(QPushButton* button) { FFinish = button; }

    TWizardStepValidateButtons OnValidate;
    TWizardStepValidateStepChange OnStepChanged;

    // Enables Previous, Next and Finish by position, then lets OnValidate
    // override them. Runs on every step change and every 100 ms.
    void UpdateButtons();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowActiveTab();

    QStringList FSteps;
    int FActiveStep = 0;
    int FLastStep = 0;
    QFont FFont;
    QBrush FBackBrush;
    QPen FTextPen;
    QPen FLinePen;
    QPen FHighlightPen;
    QBrush FHighlightbrush;
    QPointer<TVaskPageControl> FVaskPageControl;
    QPointer<QTabWidget> FWinPageControl;
    QPointer<QPushButton> FPrevious;
    QPointer<QPushButton> FNext;
    QPointer<QPushButton> FFinish;
    QMetaObject::Connection FPreviousClick;
    QMetaObject::Connection FNextClick;
    QTimer FButtonTimer;
};
