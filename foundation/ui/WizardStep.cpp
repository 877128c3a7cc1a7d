/*
 * Keeps a wizard's current step and everything that follows from it: the painted step list, the
 * page shown by either page control, and the enabled state of the buttons. Button clicks and
 * outside callers all go through ChangeStep, which drops impossible steps, lets the validator
 * object and only then moves the pages and repaints. A timer refreshes the buttons between changes
 * too, so a form that overrides them has to do so on each ButtonsUpdated signal.
 */
#include "foundation/ui/WizardStep.h"

#include "foundation/core/RealNumbers.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/VaskPageControl.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace {

const QColor maroon(128, 0, 0);
const QColor navy(0, 0, 128);
const QColor aqua(0, 255, 255);

// Text is placed by the top of its cell, as the rest of the step list.
void TextOut(QPainter& canvas, int x, int top, const QString& text)
{
    // drawText places text by its baseline, so the ascent is added: a cell top of 67 with an
    // ascent of 12 gives a baseline at 79.
    canvas.drawText(x, top + canvas.fontMetrics().ascent(), text);
}

} // namespace

TWizardStep::TWizardStep(QWidget* parent)
    : QWidget(parent)
    , FBackBrush(palette().color(QPalette::Button))
    , FTextPen(maroon)
    , FLinePen(navy)
    , FHighlightPen(Qt::black)
    , FHighlightbrush(aqua)
{
    resize(130, 250);
    for (QPen* pen : {&FTextPen, &FLinePen, &FHighlightPen})
        pen->setCosmetic(true);
    FButtonTimer.setInterval(100);
    connect(&FButtonTimer, &QTimer::timeout, this, &TWizardStep::UpdateButtons);
    FButtonTimer.start();
}

void TWizardStep::SetSteps(const QStringList& steps)
{
    FSteps = steps;
    update();
}

void TWizardStep::SetFont(const QFont& font)
{
    FFont = font;
    update();
}

void TWizardStep::SetBackBrush(const QBrush& brush)
{
    FBackBrush = brush;
    update();
}

void TWizardStep::SetTextPen(const QPen& pen)
{
    FTextPen = pen;
    update();
}

void TWizardStep::SetLinePen(const QPen& pen)
{
    FLinePen = pen;
    update();
}

void TWizardStep::SetHighlightPen(const QPen& pen)
{
    FHighlightPen = pen;
    update();
}

void TWizardStep::SetHighlightBrush(const QBrush& brush)
{
    FHighlightbrush = brush;
    update();
}

void TWizardStep::SetActiveStep(int step)
{
    ChangeStep(step, FValidator);
}

void TWizardStep::ResetActiveStep(int step)
{
    ChangeStep(step, nullptr);
}

void TWizardStep::ChangeStep(int step, IWizardStepValidator* validator)
{
    // This range check is what makes the button handlers safe at the ends: Previous on step 0 asks
    // for -1 and nothing happens.
    if (step < 0 || step >= FSteps.size() || step == FActiveStep)
        return;
    // Both fields change before the validator runs, because it reads the proposed step and the one
    // before from the wizard itself.
    FLastStep = FActiveStep;
    FActiveStep = step;
    if (validator) {
        bool allowed = false;
        try {
            allowed = validator->StepChangeAllowed(*this);
        } catch (...) {
            // The pages have not moved yet, so restoring the index is enough to undo the change
            // before the error travels on.
            FActiveStep = FLastStep;
            throw;
        }
        if (!allowed) {
            FActiveStep = FLastStep;
            return;
        }
    }
    // FActiveStep is used here, not the step argument: the validator may have called SetActiveStep
    // itself. If a move to 1 was sent on to 2, the pages must show 2.
    if (FVaskPageControl)
        FVaskPageControl->SetPageIndex(FActiveStep);
    ShowActiveTab();
    update();
    UpdateButtons();
}

void TWizardStep::SetPageControl(TVaskPageControl* pageControl)
{
    FVaskPageControl = pageControl;
    if (FVaskPageControl)
        FVaskPageControl->SetPageIndex(FActiveStep);
}

void TWizardStep::SetWinPageControl(QTabWidget* tabs)
{
    FWinPageControl = tabs;
    ShowActiveTab();
}

void TWizardStep::ShowActiveTab()
{
    if (!FWinPageControl)
        return;
    for (int tab = 0; tab < FWinPageControl->count(); ++tab)
        FWinPageControl->setTabVisible(tab, tab == FActiveStep);
    // Set after the loop, since hiding the tab that was current can make Qt select another one.
    FWinPageControl->setCurrentIndex(FActiveStep);
}

void TWizardStep::SetPrevious(QPushButton* button)
{
    // Without this the button set before would go on moving the wizard. Disconnecting the empty
    // connection of a first call does nothing.
    disconnect(FPreviousClick);
    FPrevious = button;
    if (button)
        FPreviousClick =
            ConnectGuarded(button, &QPushButton::clicked, this, [this] { SetActiveStep(FActiveStep - 1); });
}

void TWizardStep::SetNext(QPushButton* button)
{
    disconnect(FNextClick);
    FNext = button;
    if (button)
        FNextClick =
            ConnectGuarded(button, &QPushButton::clicked, this, [this] { SetActiveStep(FActiveStep + 1); });
}

void TWizardStep::UpdateButtons()
{
    // With no steps, last is -1 and step 0 matches none of the tests, so all three buttons are
    // disabled.
    const int last = int(FSteps.size()) - 1;
    if (FPrevious)
        FPrevious->setEnabled(FActiveStep > 0);
    if (FFinish)
        FFinish->setEnabled(FActiveStep == last);
    if (FNext)
        FNext->setEnabled(FActiveStep < last);
    emit ButtonsUpdated();
}

void TWizardStep::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    QFont regular = FFont;
    regular.setBold(false);
    QFont bold = FFont;
    bold.setBold(true);
    canvas.setFont(FFont);

    const int count = int(FSteps.size());
    const int h = canvas.fontMetrics().height();
    // The height is shared by the steps plus the Start and Finish rows. With 3 steps, a height of
    // 250 and a text height of 16, p is 50, y0 is 17, the steps lie at 67, 117 and 167, and Finish
    // at 217.
    const double p = double(height()) / (count + 2);
    const int y0 = int(std::trunc((p - h) / 2));
    const int r = h / 2;
    const int finishTop = int(std::trunc(y0 + (count + 1) * p));

    canvas.fillRect(rect(), FBackBrush);
    canvas.setPen(FLinePen);
    canvas.drawLine(15, y0 + h + 2, 15, finishTop - 2);
    canvas.setPen(FTextPen);
    TextOut(canvas, 5, y0, QStringLiteral("Start"));

    canvas.setBackground(FBackBrush);
    for (int i = 0; i < count; ++i) {
        const int y = int(Round(y0 + (i + 1) * p));
        canvas.setPen(FLinePen);
        // Drawn before the marker, which then covers the line's left end; it stops 2 pixels short
        // of the caption.
        canvas.drawLine(15, y + r, 33, y + r);
        if (i == FActiveStep) {
            canvas.setFont(bold);
            canvas.setPen(FHighlightPen);
            canvas.setBrush(FHighlightbrush);
            // The marker covers the pixels from 15 - r to 15 + r - 1 across and y to y + 2r - 1 down.
            canvas.drawRect(QRectF(15 - r, y, 2 * r - 1, 2 * r - 1));
            canvas.setBrush(Qt::NoBrush);
        } else {
            canvas.setFont(regular);
        }
        canvas.setPen(FTextPen);
        canvas.setBackgroundMode(Qt::OpaqueMode);
        TextOut(canvas, 35, y, FSteps[i]);
        canvas.setBackgroundMode(Qt::TransparentMode);
    }
    // The last step may have left the bold font set.
    canvas.setFont(regular);
    TextOut(canvas, 5, finishTop, QStringLiteral("Finish"));
}
