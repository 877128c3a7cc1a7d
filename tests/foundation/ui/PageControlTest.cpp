#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/VaskPageControl.h"
#include "foundation/ui/WizardStep.h"

#include "tests/foundation/ui/QStringPrinter.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {

// A form with four named panels, each holding a button inside a frame.
struct TPanelForm
{
    QWidget owner;
    QList<QWidget*> panels;
    QList<QPushButton*> buttons;
    TVaskPageControl* pages = new TVaskPageControl(&owner);

    TPanelForm()
    {
        for (const char* name : {"pWelcome", "pPatient", "pMeter", "pDone"}) {
            auto* panel = new QWidget(&owner);
            panel->setObjectName(name);
            auto* frame = new QWidget(panel);
            buttons.append(new QPushButton(name, frame));
            panels.append(panel);
        }
        owner.show();
    }

    // Which panels are shown and usable, as a text such as "-+--".
    QString Shown() const
    {
        QString shown;
        for (int i = 0; i < panels.size(); ++i) {
            const bool on = panels[i]->isVisible() && panels[i]->isEnabled() && buttons[i]->isEnabled();
            const bool off = !panels[i]->isVisible() && buttons[i]->testAttribute(Qt::WA_ForceDisabled);
            shown += on ? u'+' : off ? u'-' : u'?';
        }
        return shown;
    }
};

TEST(VaskPageControl, ShowsOnePanelAndReportsChanges)
{
    TPanelForm form;
    int changes = 0;
    QObject::connect(form.pages, &TVaskPageControl::PageChanged, [&] { ++changes; });
    form.pages->SetPanelsList({"pWelcome", "pPatient", "pMeter", "pDone"});
    form.pages->SetPageIndex(1);
    EXPECT_EQ(form.Shown(), "-+--");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.pages->CurrentPage(), "pPatient");
    form.pages->SetPageIndex(1);
    EXPECT_EQ(changes, 1);
    form.pages->SetCurrentPage("PDONE"); // names match without regard to case
    EXPECT_EQ(form.Shown(), "---+");
    EXPECT_EQ(form.pages->PageIndex(), 3);
    EXPECT_EQ(changes, 2);
    // Going back to the first page shows it again even though nothing else changed.
    form.pages->SetPageIndex(0);
    EXPECT_EQ(form.Shown(), "+---");
}

TEST(VaskPageControl, Errors)
{
    TPanelForm form;
    form.pages->SetPanelsList({"pWelcome", "pPatient", "pMeter"});
    EXPECT_EQ(MessageOf([&] { form.pages->SetPageIndex(3); }), "Page Index out of bounds: 3");
    EXPECT_EQ(MessageOf([&] { form.pages->SetPageIndex(-1); }), "Page Index out of bounds: -1");
    EXPECT_EQ(MessageOf([&] { form.pages->SetCurrentPage("pNowhere"); }),
        "There is no panel with this name in this control: pNowhere");

    // An unknown panel is only found out when the page changes.
    form.pages->SetPanelsList({"pWelcome", "pElsewhere"});
    EXPECT_EQ(MessageOf([&] { form.pages->SetPageIndex(0); }),
        "Invalid name for panel ot different owner: pElsewhere");

    form.pages->SetPanelsList({});
    form.pages->SetPageIndex(5);
    EXPECT_EQ(form.pages->PageIndex(), 0);
    EXPECT_EQ(MessageOf([&] { (void)form.pages->CurrentPage(); }), "Page index out of bounds");
}

struct TWizardForm : TPanelForm
{
    TWizardStep* steps = new TWizardStep(&owner);
    QPushButton* previous = new QPushButton("Previous", &owner);
    QPushButton* next = new QPushButton("Next", &owner);
    QPushButton* finish = new QPushButton("Finish", &owner);

    TWizardForm()
    {
        pages->SetPanelsList({"pWelcome", "pPatient", "pMeter", "pDone"});
        steps->SetSteps({"Welcome", "Patient", "Meter", "Done"});
        steps->SetPageControl(pages);
        steps->SetPrevious(previous);
        steps->SetNext(next);
        steps->SetFinish(finish);
        steps->UpdateButtons();
    }

    QString Buttons() const
    {
        return QString("%1%2%3").arg(previous->isEnabled() ? "P" : "-", next->isEnabled() ? "N" : "-",
            finish->isEnabled() ? "F" : "-");
    }
};

TEST(WizardStep, ButtonsAndPagesFollowTheActiveStep)
{
    TWizardForm form;
    const char* expected[] = {"-N-", "PN-", "PN-", "P-F"};
    const char* shown[] = {"+---", "-+--", "--+-", "---+"};
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(form.steps->ActiveStep(), step);
        EXPECT_EQ(form.Buttons(), expected[step]);
        EXPECT_EQ(form.Shown(), shown[step]);
        QTest::mouseClick(form.next, Qt::LeftButton);
    }
    EXPECT_EQ(form.steps->ActiveStep(), 3); // Next is disabled on the last step
    QTest::mouseClick(form.previous, Qt::LeftButton);
    EXPECT_EQ(form.steps->ActiveStep(), 2);
    EXPECT_EQ(form.steps->LastStep(), 3);

    for (int ignored : {-1, 4, 2})
        form.steps->SetActiveStep(ignored);
    EXPECT_EQ(form.steps->LastStep(), 3);
}

// Answers each change of step as told, noting the step each question was about.
struct TStepRules : IWizardStepValidator
{
    std::function<bool(TWizardStep& wizard)> answer;
    QList<int> asked;

    bool StepChangeAllowed(TWizardStep& wizard) override
    {
        asked.append(wizard.ActiveStep());
        return answer(wizard);
    }
};

// Next from the second step asks the validator once; a refusal, or an error escaping it (shown
// once as any handler's error is), keeps the step and its page.
TEST(WizardStep, TheValidatorIsAskedOnceAndCanKeepTheStep)
{
    const struct
    {
        const char* name;
        std::function<bool(TWizardStep&)> answer;
        int step;
        const char* shown;
        QStringList boxes;
    } cases[] = {
        {"allowed", [](TWizardStep&) { return true; }, 2, "--+-", {}},
        {"refused", [](TWizardStep&) { return false; }, 1, "-+--", {}},
        {"raises", [](TWizardStep&) -> bool { throw EConvertError("no such meter"); }, 1, "-+--",
            {"Unexpected Error: no such meter"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList boxes;
        const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
            boxes << text;
            return IDOK;
        });
        TWizardForm form;
        form.steps->SetActiveStep(1);
        TStepRules rules;
        rules.answer = c.answer;
        form.steps->SetValidator(&rules);
        QTest::mouseClick(form.next, Qt::LeftButton);
        EXPECT_EQ(rules.asked, QList<int>{2});
        EXPECT_EQ(form.steps->ActiveStep(), c.step);
        EXPECT_EQ(form.steps->LastStep(), 1);
        EXPECT_EQ(form.Shown(), c.shown);
        EXPECT_EQ(boxes, c.boxes);
        // A form going back to its start does not ask.
        form.steps->ResetActiveStep(0);
        EXPECT_EQ(form.steps->ActiveStep(), 0);
        EXPECT_EQ(form.Shown(), "+---");
        EXPECT_EQ(rules.asked, QList<int>{2});
    }
}

TEST(WizardStep, ButtonsUpdatedLetsTheFormOverrideTheButtons)
{
    TWizardForm form;
    form.steps->SetActiveStep(1);
    int updates = 0;
    ConnectGuarded(form.steps, &TWizardStep::ButtonsUpdated, form.steps, [&] {
        ++updates;
        form.next->setEnabled(false);
    });
    form.steps->UpdateButtons();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(form.Buttons(), "P--");
    // The buttons are kept up to date without a step change too.
    form.next->setEnabled(true);
    QTest::qWait(250);
    EXPECT_EQ(form.Buttons(), "P--");
}

TEST(WizardStep, ShowsOnlyTheActiveTab)
{
    TWizardForm form;
    QTabWidget tabs;
    for (const char* title : {"A", "B", "C", "D"})
        tabs.addTab(new QWidget, title);
    form.steps->SetActiveStep(2);
    form.steps->SetWinPageControl(&tabs);
    EXPECT_EQ(tabs.currentIndex(), 2);
    form.steps->SetActiveStep(3);
    EXPECT_EQ(tabs.currentIndex(), 3);
    for (int tab = 0; tab < 4; ++tab)
        EXPECT_EQ(tabs.isTabVisible(tab), tab == 3) << tab;
}

// The first row, from the top, in which column x has the marker's fill colour.
int MarkerFillTop(const QImage& image, int x)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == QColor(0, 255, 255))
            return y;
    return -1;
}

TEST(WizardStep, StepsAreSpacedEvenlyOverTheHeight)
{
    TWizardStep steps;
    steps.SetSteps({"one", "two", "three", "four"});
    steps.resize(130, 412);
    // 412 / 6 = 68.67 pixels a step: below the top line, the markers of the
    // steps lie at 68.67, 137.33, 206 and 274.67, rounded to 69, 137, 206 and 275.
    const int offsets[] = {0, 137 - 69, 206 - 69, 275 - 69};
    const int first = MarkerFillTop(steps.grab().toImage(), 15);
    ASSERT_GE(first, 0);
    for (int step = 1; step < 4; ++step) {
        steps.SetActiveStep(step);
        EXPECT_EQ(MarkerFillTop(steps.grab().toImage(), 15) - first, offsets[step]) << step;
    }
}

} // namespace
