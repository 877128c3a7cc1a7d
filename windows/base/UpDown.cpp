/*
 * Steps a numeric edit from two stacked arrow buttons. The edit is held by reference and must
 * outlive the buttons' use; the current value is read from it at each step, so typed changes
 * count.
 */
#include "windows/base/UpDown.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/NumericEdit.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>

TUpDown::TUpDown(TNumericEdit& associate, int min, int max, QWidget* parent)
    : QWidget(parent)
    , UpButton(new QToolButton(this))
    , DownButton(new QToolButton(this))
    , FAssociate(associate)
    , FMin(min)
    , FMax(max)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Half the edit's preferred height, so the pair matches it: a hint of 24 gives 12 each, while
    // 12 gives the minimum of 8.
    const int height = std::max(associate.sizeHint().height() / 2, 8);
    for (QToolButton* button : {UpButton, DownButton}) {
        button->setAutoRepeat(true);
        button->setFixedSize(16, height);
        // Clicking an arrow leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
    }
    UpButton->setArrowType(Qt::UpArrow);
    DownButton->setArrowType(Qt::DownArrow);
    ConnectGuarded(UpButton, &QToolButton::clicked, this, [this] { Step(1); });
    ConnectGuarded(DownButton, &QToolButton::clicked, this, [this] { Step(-1); });
}

void TUpDown::Step(int delta)
{
    // Clamping needs Min <= Max. With 0 to 10 and 25 typed, Step(1) goes 25, 10, 11, 10 and
    // Step(-1) ends at 9. The 64-bit sum cannot overflow when Max is the largest int.
    const int64_t value = std::clamp(FAssociate.IntegerValue(), FMin, FMax);
    FAssociate.SetIntegerValue(int(std::clamp<int64_t>(value + delta, FMin, FMax)));
}
