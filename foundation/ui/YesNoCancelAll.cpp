/*
 * Asks a Yes, No or Cancel question whose answer can be extended to all later ones by a check box.
 * ShowModal first looks for a remembered choice under the identifier and, if there is one, returns
 * it without showing the window. Otherwise it sets up the buttons, sizes the window to the text
 * and runs the dialog; a click reaches Answer, which leaves the result in modalres for ShowModal
 * to store and return. The dialog's own result code carries no answer.
 */
#include "foundation/ui/YesNoCancelAll.h"

#include "foundation/core/AllChoices.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 360;
constexpr int TopHeight = 14;
constexpr int SideWidth = 20;
constexpr int ButtonPanelHeight = 66;

bool IsAllAnswer(TDialogReturnType answer)
{
    // An answer given for all differs from its basic form; a single answer equals it.
    return answer != BasicReturnType(answer);
}

} // namespace

TfYesNoCancelAll::TfYesNoCancelAll(QWidget* parent)
    : TVaskForm(parent)
    , TopPanel(new QWidget(this))
    , LeftPanel(new QWidget(this))
    , RightPanel(new QWidget(this))
    , TextLabel(new QLabel(this))
    , ButtonPanel(new QWidget(this))
    , YesButton(new QPushButton(tr("&Yes"), ButtonPanel))
    , NoButton(new QPushButton(tr("&No"), ButtonPanel))
    , CancelButton(new QPushButton(tr("&Cancel"), ButtonPanel))
    , AllCheck(new QCheckBox(tr("&All"), ButtonPanel))
    , bhelp(new QPushButton(tr("&Help"), ButtonPanel))
{
    // No close box: the question is answered with one of its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle("Tarvo Quillance");
    TextLabel->setWordWrap(true);
    TextLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Plain text keeps markup characters in a question from being interpreted as formatting.
    TextLabel->setTextFormat(Qt::PlainText);

    auto* bevel = new QFrame(ButtonPanel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(SideWidth, 2, ClientWidth - 2 * SideWidth, 2);
    // The three answers stand 6 pixels apart, at 20, 101 and 182; Help is placed from the right
    // edge, at 360 - 20 - 75 = 265.
    YesButton->setGeometry(SideWidth, 12, 75, 25);
    NoButton->setGeometry(SideWidth + 81, 12, 75, 25);
    CancelButton->setGeometry(SideWidth + 162, 12, 75, 25);
    bhelp->setGeometry(ClientWidth - SideWidth - 75, 12, 75, 25);
    AllCheck->setGeometry(SideWidth, 42, 120, 20);
    BindHelpButton(bhelp);

    connect(YesButton, &QPushButton::clicked, this, [this] { Answer(rtYes, rtYesAll); });
    connect(NoButton, &QPushButton::clicked, this, [this] { Answer(rtNo, rtNoAll); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Answer(rtCancel, rtCancelAll); });
    // Whether Cancel is allowed can depend on the check box, so each toggle works it out again.
    connect(AllCheck, &QCheckBox::toggled, this, [this] { UpdateCancel(); });
}

TDialogReturnType TfYesNoCancelAll::ShowModal(const QString& Text, TDialogReturnType Initial,
    bool AllowCancel, bool AllowCancelAll, const QString& Title, const QString& AllChoiceidentifier)
{
    SetEnableAll(!AllChoiceidentifier.isEmpty());
    // Declared outside the block so that the choices are still held when the answer is stored
    // through the pointer after the dialog closes.
    TAllChoicesPtr choices;
    TAllChoice* choice = nullptr;
    if (!AllChoiceidentifier.isEmpty()) {
        choices = TAllChoices::Create();
        choice = &choices->getAllChoice(AllChoiceidentifier);
        if (choice->AllChoiceMade())
            return BasicReturnType(choice->AllChoice());
    }

    SetEnableCancel(AllowCancel);
    SetEnableCancelAll(AllowCancelAll);
    if (!Title.isEmpty())
        setWindowTitle(Title);
    TextLabel->setText(Text);
    IState = Initial;

    const int labelWidth = ClientWidth - 2 * SideWidth;
    // The label's height decides all the rest: 320 pixels wide and 30 high, it puts the button
    // panel at 44 and makes the window 14 + 30 + 66 = 110 high.
    const int labelHeight = TextLabel->heightForWidth(labelWidth);
    TextLabel->setGeometry(SideWidth, TopHeight, labelWidth, labelHeight);
    TopPanel->setGeometry(0, 0, ClientWidth, TopHeight);
    LeftPanel->setGeometry(0, TopHeight, SideWidth, labelHeight);
    RightPanel->setGeometry(ClientWidth - SideWidth, TopHeight, SideWidth, labelHeight);
    ButtonPanel->setGeometry(0, TopHeight + labelHeight, ClientWidth, ButtonPanelHeight);
    setFixedSize(ClientWidth, TopHeight + labelHeight + ButtonPanelHeight);

    ApplyInitialState();
    // Stands as the answer if the dialog ends without passing through Answer.
    modalres = rtCancel;
    TVaskForm::ShowModal();

    // The choice receives the full answer, the caller only its basic form: after rtYesAll the
    // caller sees rtYes.
    if (choice)
        choice->SetAllChoice(modalres);
    return BasicReturnType(modalres);
}

bool TfYesNoCancelAll::EnableAll() const
{
    return AllCheck->isEnabled();
}

void TfYesNoCancelAll::SetEnableAll(bool value)
{
    AllCheck->setEnabled(value);
}

void TfYesNoCancelAll::SetEnableCancel(bool value)
{
    FEnableCancel = value;
    CancelButton->setEnabled(value);
}

void TfYesNoCancelAll::SetEnableCancelAll(bool value)
{
    FEnableCancelAll = value;
    UpdateCancel();
}

void TfYesNoCancelAll::UpdateCancel()
{
    // With Cancel allowed but not for all, ticking the box disables the button and clearing it
    // enables it again.
    CancelButton->setEnabled(FEnableCancel && (!AllCheck->isChecked() || FEnableCancelAll));
}

void TfYesNoCancelAll::ApplyInitialState()
{
    // Yes is the default for any initial answer whose basic form is neither rtNo nor rtCancel.
    QPushButton* button = YesButton;
    if (BasicReturnType(IState) == rtNo)
        button = NoButton;
    else if (BasicReturnType(IState) == rtCancel)
        button = CancelButton;
    for (QPushButton* each : {YesButton, NoButton, CancelButton})
        each->setDefault(each == button);
    AllCheck->setChecked(IsAllAnswer(IState));
    // setChecked signals only a real change, so Cancel is brought up to date here in either case.
    UpdateCancel();
}

void TfYesNoCancelAll::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    // A default button that is disabled gets no focus here.
    for (QPushButton* each : {YesButton, NoButton, CancelButton})
        if (each->isDefault() && each->isEnabled())
            each->setFocus();
}

// Going through click() leads to Answer, so the check box counts here as well; while Cancel is
// disabled the dialog stays open.
void TfYesNoCancelAll::reject()
{
    // Escape and closing the window answer as Cancel does, and only when it may.
    if (CancelButton->isEnabled())
        CancelButton->click();
}

void TfYesNoCancelAll::Answer(TDialogReturnType single, TDialogReturnType all)
{
    modalres = AllCheck->isChecked() ? all : single;
    // Accepted is used even for Cancel, as the answer itself is already in modalres.
    done(QDialog::Accepted);
}
