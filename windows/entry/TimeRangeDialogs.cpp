/*
 * Builds the two dialogs that ask how a time range is cut or pasted: whether later cells move, and
 * which kinds of items are taken. Both hand their widgets to one layout helper, which also wires
 * OK and Cancel to accept and reject. Neither keeps a copy of the answers: Move, Events and
 * Readings read the radio buttons at the time of the call, the last two through TTimeRangeKinds.
 */
#include "windows/entry/TimeRangeDialogs.h"

#include "foundation/ui/ConnectGuarded.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/entry/TimeRangeKinds.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The two move buttons in their box, the kinds beside them and the button row; fixed size.
void LayOutTimeRangeDialog(QDialog& dialog, QGroupBox* moves, QRadioButton* first, QRadioButton* second,
    TTimeRangeKinds* kinds, QPushButton* ok, QPushButton* cancel)
{
    // The move buttons are children of the moves box and the kinds buttons of the kinds box. Qt
    // makes radio buttons exclusive among siblings, so the two questions are answered
    // independently.
    auto* moveLayout = new QVBoxLayout(moves);
    moveLayout->addWidget(first);
    moveLayout->addWidget(second);
    moveLayout->addStretch(1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(moves);
    boxes->addWidget(kinds);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(boxes);
    layout->addLayout(DialogButtonRow(nullptr, ok, cancel));
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    ok->setDefault(true);
    ConnectGuarded(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    ConnectGuarded(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
}

} // namespace

TfCutRemoveSpace::TfCutRemoveSpace(QWidget* parent)
    : TVaskForm(parent)
    , gbRemove(new QGroupBox(QStringLiteral("Remove"), this))
    , rbNoMove(new QRadioButton(QStringLiteral("Do not move Cells"), gbRemove))
    , rbBackward(new QRadioButton(QStringLiteral("Move cells backward"), gbRemove))
    , gbDelete(new TTimeRangeKinds(QStringLiteral("Delete"), this))
    , bOk(new QPushButton(QStringLiteral("OK"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Remove"));
    LayOutTimeRangeDialog(*this, gbRemove, rbNoMove, rbBackward, gbDelete, bOk, bCancel);
    // A virtual call in a constructor runs this class's own version. It comes last because it
    // needs the buttons created above.
    initialise();
}

void TfCutRemoveSpace::initialise()
{
    // Checking this button also unchecks its sibling rbBackward, so Move() answers false
    // afterwards.
    rbNoMove->setChecked(true);
    gbDelete->Reset();
}

bool TfCutRemoveSpace::Move() const
{
    return rbBackward->isChecked();
}

bool TfCutRemoveSpace::Events() const
{
    return gbDelete->Events();
}

bool TfCutRemoveSpace::Readings() const
{
    return gbDelete->Readings();
}

TfInsertPasteSpace::TfInsertPasteSpace(QWidget* parent)
    : TVaskForm(parent)
    , gbInsert(new QGroupBox(QStringLiteral("Insert"), this))
    , rbForward(new QRadioButton(QStringLiteral("Move cells forward"), gbInsert))
    , rbNoMove(new QRadioButton(QStringLiteral("Do not move Cells"), gbInsert))
    , gbPaste(new TTimeRangeKinds(QStringLiteral("Paste"), this))
    , bOk(new QPushButton(QStringLiteral("OK"), this))
    , bCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Insert"));
    LayOutTimeRangeDialog(*this, gbInsert, rbForward, rbNoMove, gbPaste, bOk, bCancel);
    // Set only here and not in an initialise override, which is why later choices outlast a single
    // use of the form.
    rbForward->setChecked(true);
}

bool TfInsertPasteSpace::Move() const
{
    return rbForward->isChecked();
}

bool TfInsertPasteSpace::Events() const
{
    return gbPaste->Events();
}

bool TfInsertPasteSpace::Readings() const
{
    return gbPaste->Readings();
}
