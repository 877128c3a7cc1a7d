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

class TWizardStep;

// What a wizard's form decides about a change of step, asked after the
// wizard took the new step (ActiveStep) and before it shows its page; the
// step before is LastStep. The form may refuse, or move on itself with
// SetActiveStep (to skip a page).
class IWizardStepValidator
{
public:
    virtual ~IWizardStepValidator() = default;

    // False refuses the change: ActiveStep goes back to LastStep.
    virtual bool StepChangeAllowed(TWizardStep& wizard) = 0;
};

// The list of a wizard's steps, painted down the left edge between "Start"
// and "Finish" with the active step marked. It moves a page control (or a
// tab widget) to the page of the active step and keeps the wizard's
// Previous, Next and Finish buttons enabled as the position allows.
class TWizardStep : public QWidget
{
    Q_OBJECT
public:
    explicit TWizardStep(QWidget* parent = nullptr);

    const QStringList& Steps() const { return FSteps; }
    void SetSteps(const QStringList& steps);
    int ActiveStep() const { return FActiveStep; }
    // Ignored for a step out of range or the current one. The validator, if
    // any, is asked first; an error escaping it refuses the change too.
    void SetActiveStep(int step);
    // The same without asking the validator: a form going back to its start.
    void ResetActiveStep(int step);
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

    // Asked at each change of step; none allows every change. Not owned.
    void SetValidator(IWizardStepValidator* validator) { FValidator = validator; }

    // Enables Previous, Next and Finish by position, then tells ButtonsUpdated
    // so the form can override them. Runs on every step change and every 100 ms.
    void UpdateButtons();

signals:
    void ButtonsUpdated();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ChangeStep(int step, IWizardStepValidator* validator);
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
    IWizardStepValidator* FValidator = nullptr;
};
