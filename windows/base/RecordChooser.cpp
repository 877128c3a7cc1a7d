/*
 * Lets the user sort files into two list boxes, which only mirror the two lists of a
 * TFileController. Every move or deletion goes through Act: it copies the selection of both boxes
 * into the controller, runs one controller step and redraws the boxes from the result. ShowModal
 * binds the controller before the dialog opens, and without one the actions and OK do nothing. The
 * buttons and shortcuts share the same four actions, so SetButtons switches both together.
 */
#include "windows/base/RecordChooser.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/VaskListBox.h"
#include "session/FileController.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString ChooserHelpUrl = QStringLiteral("https://www.tarvo.example/help/selectfiles.html");
constexpr int MoveButtonSize = 25;

QAction* MoveAction(QWidget* form, const QString& caption, const QString& hint, const QKeySequence& key)
{
    auto* action = new QAction(caption, form);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only for an action that belongs to a widget; belonging to the form, it
    // answers whichever control of the window has the focus.
    form->addAction(action);
    return action;
}

QToolButton* MoveButton(QAction* action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setDefaultAction(action);
    button->setFixedSize(MoveButtonSize, MoveButtonSize);
    return button;
}

TVaskListBox* RecordList(QWidget* parent)
{
    auto* list = new TVaskListBox(parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Row i of a box must stay entry i of the controller's list, since ShowList and TakeSelection
    // match them by position. Sorting would mark the wrong files.
    list->setSortingEnabled(false);
    list->SetAutoChangeHint(true);
    return list;
}

} // namespace

// The four move buttons start as null and are made in the body, because each takes its caption,
// hint and enabled state from an action that must exist first.
TfRecordChooser::TfRecordChooser(QWidget* parent)
    : TVaskForm(parent)
    , NoLabel(new QLabel(this))
    , YesLabel(new QLabel(this))
    , SrcList(RecordList(this))
    , DstList(RecordList(this))
    , MiddleButtonPanel(new QWidget(this))
    , ExAllBtn(nullptr)
    , ExcludeBtn(nullptr)
    , IncludeBtn(nullptr)
    , IncAllBtn(nullptr)
    , bhelp(new QPushButton(tr("&Help"), MiddleButtonPanel))
    , pnlButton(new QWidget(this))
    , btnOK(new QPushButton(tr("&OK"), pnlButton))
    , btnCancel(new QPushButton(tr("&Cancel"), pnlButton))
    , actnAllLeft(MoveAction(this, "<<", "Move All Files From Right To Left", QKeySequence("Ctrl+H")))
    , actnOneLeft(MoveAction(this, "<", "Move Selected Files From Right To Left", QKeySequence("Ctrl+J")))
    , actnOneRight(MoveAction(this, ">", "Move Selected Files From Left To Right", QKeySequence("Ctrl+K")))
    , actnAllRight(MoveAction(this, ">>", "Move All Files From Left To Right", QKeySequence("Ctrl+L")))
{
    setWindowFlags(
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Please select files ...");
    SetHelpUrl(ChooserHelpUrl);
    BindHelpButton(bhelp);
    NoLabel->setToolTip(
        "The next operation (eg. Convert To Excel) will not be performed on the files in this listbox");
    YesLabel->setToolTip(
        "The next operation (eg. Convert To Excel) will be performed on all the files in this listbox");

    ExAllBtn = MoveButton(actnAllLeft, MiddleButtonPanel);
    ExcludeBtn = MoveButton(actnOneLeft, MiddleButtonPanel);
    IncludeBtn = MoveButton(actnOneRight, MiddleButtonPanel);
    IncAllBtn = MoveButton(actnAllRight, MiddleButtonPanel);
    auto* buttons = new QVBoxLayout(MiddleButtonPanel);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch();
    for (QToolButton* button : {ExAllBtn, ExcludeBtn, IncludeBtn, IncAllBtn})
        buttons->addWidget(button, 0, Qt::AlignHCenter);
    buttons->addStretch();
    buttons->addWidget(bhelp, 0, Qt::AlignHCenter);
    // Seven move buttons high at least.
    MiddleButtonPanel->setMinimumHeight(7 * MoveButtonSize);

    btnOK->setDefault(true);
    auto* okCancel = new QHBoxLayout(pnlButton);
    okCancel->setContentsMargins(0, 0, 0, 0);
    okCancel->addStretch();
    okCancel->addWidget(btnOK);
    okCancel->addWidget(btnCancel);

    // The labels above their lists; the lists share the width left by the buttons.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(4);
    layout->addWidget(NoLabel, 0, 0);
    layout->addWidget(YesLabel, 0, 2);
    layout->addWidget(SrcList, 1, 0);
    layout->addWidget(MiddleButtonPanel, 1, 1);
    layout->addWidget(DstList, 1, 2);
    layout->addWidget(pnlButton, 2, 0, 1, 3);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(1, 1);
    resize(350, 200);

    // The box named first in each Act call is the one the files leave, or are deleted from. It
    // gets the focus back afterwards, so the user can go on with the next files there.
    ConnectGuarded(actnAllLeft, &QAction::triggered, this,
        [this] { Act(DstList, [](TFileController& c) { c.ExcAllBtnClick(); }); });
    ConnectGuarded(actnOneLeft, &QAction::triggered, this,
        [this] { Act(DstList, [](TFileController& c) { c.ExcludeBtnClick(); }); });
    ConnectGuarded(actnOneRight, &QAction::triggered, this,
        [this] { Act(SrcList, [](TFileController& c) { c.IncludeBtnClick(); }); });
    ConnectGuarded(actnAllRight, &QAction::triggered, this,
        [this] { Act(SrcList, [](TFileController& c) { c.IncAllBtnClick(); }); });
    ConnectGuarded(SrcList, &TVaskListBox::DeletePressed, this,
        [this] { Act(SrcList, [](TFileController& c) { c.DeleteSelected(c.SrcList()); }); });
    ConnectGuarded(DstList, &TVaskListBox::DeletePressed, this,
        [this] { Act(DstList, [](TFileController& c) { c.DeleteSelected(c.DstList()); }); });
    ConnectGuarded(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    ConnectGuarded(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Comes last because it clears the boxes and switches the actions made above.
    initialise();
}

void TfRecordChooser::initialise()
{
    // Lets go of the controller as well as the texts, so the form shows nothing and acts on
    // nothing until the next ShowModal.
    FController = nullptr;
    NoLabel->setText("Don't use these files:");
    YesLabel->setText("Use these files:");
    SrcList->clear();
    DstList->clear();
    SetButtons();
}

int TfRecordChooser::ShowModal(
    TFileController& controller, const QString& Title, const QString& Yes, const QString& No)
{
    // Must be set before ShowLists, which returns at once without a controller. Only the address
    // is kept, so the controller stays the caller's and has to outlive its use by the form.
    FController = &controller;
    setWindowTitle(Title);
    YesLabel->setText(Yes);
    NoLabel->setText(No);
    ShowLists();
    const int result = TVaskForm::ShowModal();
    // Any way of closing other than OK counts as a cancel, so callers need to tell only two
    // results apart.
    return result == mrOk ? mrOk : mrCancel;
}

void TfRecordChooser::ShowLists()
{
    if (!FController)
        return;
    ShowList(SrcList, FController->SrcList());
    ShowList(DstList, FController->DstList());
    SetButtons();
}

// Rebuilds a box from its list, first all rows and then the selection. The full text is also the
// tooltip, for names wider than the box.
void TfRecordChooser::ShowList(TVaskListBox* box, const TOpenRecordList& list)
{
    box->clear();
    for (int i = 0; i < list.Count(); ++i) {
        box->addItem(list.Text(i));
        box->item(i)->setToolTip(list.Text(i));
    }
    for (int i = 0; i < list.Count(); ++i)
        if (list.Selected(i))
            box->setCurrentRow(i, QItemSelectionModel::Select);
}

void TfRecordChooser::TakeSelection(TVaskListBox* box, TOpenRecordList& list)
{
    // Stops at the shorter of the two, so a box and a list of different lengths cause no access
    // past either end; entries beyond that keep their old mark.
    for (int i = 0; i < list.Count() && i < box->count(); ++i)
        list.SetSelected(i, box->item(i)->isSelected());
}

// Runs one step of the controller between reading the selection and redrawing. Being a template
// defined in this source file, it can be used only from here.
template <class Step> void TfRecordChooser::Act(TVaskListBox* focus, Step step)
{
    if (!FController)
        return;
    try {
        // The controller sees only its own selection marks, so what the user has selected on
        // screen must reach both lists before the step runs.
        TakeSelection(SrcList, FController->SrcList());
        TakeSelection(DstList, FController->DstList());
        step(*FController);
    } catch (const std::exception& error) {
        // The program's own exceptions carry their text as a QString in Message; for others what()
        // is read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&error);
        ShowMessageBox(
            QStringLiteral("Unexpected Error: ") + (own ? own->Message() : QString::fromUtf8(error.what())),
            MB_OK | MB_ICONERROR);
    }
    // Runs after a failed step too, so the boxes show what the controller really holds, even if
    // only some of the files were moved.
    ShowLists();
    if (isVisible())
        focus->setFocus();
}

void TfRecordChooser::SetButtons()
{
    // The counts decide, not the selection. With three files on the left and none on the right,
    // ">" and ">>" are enabled even if no row is selected, and "<" and "<<" are not.
    const bool anyChosen = DstList->count() > 0;
    const bool anyOther = SrcList->count() > 0;
    actnAllLeft->setEnabled(anyChosen);
    actnOneLeft->setEnabled(anyChosen);
    actnOneRight->setEnabled(anyOther);
    actnAllRight->setEnabled(anyOther);
}

void TfRecordChooser::btnOKClick()
{
    // If CheckNoDest answers false the dialog stays open, and the user can still change the lists
    // or cancel.
    if (FController && FController->CheckNoDest())
        done(mrOk);
}
