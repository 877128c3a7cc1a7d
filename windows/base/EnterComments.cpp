/*
 * Asks for a name and a comment and closes with mrOk only when the entries are accepted. OkClick
 * runs the virtual Validate, which gathers an answer and the messages from both checks, and
 * AcceptValidation turns these into a decision. Descendants can add widgets to FBody and override
 * the checks without touching the button handling. The caller fills the fields before showing the
 * dialog and reads them afterwards.
 */
#include "windows/base/EnterComments.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/VaskMemo.h"
#include "windows/base/CommentRules.h"
#include "windows/base/DialogButtonRow.h"
#include "windows/base/HelpPages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used to join the messages and handed to AcceptValidation with them, so both sides work with the
// same separator.
const QString Separator = QStringLiteral("\r\n\r\n");

} // namespace

TEnterComments::TEnterComments(QWidget* parent)
    : TVaskForm(parent)
    , lblName(new QLabel(QStringLiteral("Name: (Title, First Name, Middle Initials, Last Name)"), this))
    , edtName(new QLineEdit(this))
    , gbComments(new QGroupBox(QStringLiteral("Comments"), this))
    , lblComments(new QLabel(QStringLiteral("Comments"), gbComments))
    , mComments(new TVaskMemo(gbComments))
    , bOk(new QPushButton(QStringLiteral("&Ok"), this))
    , bCancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , bHelp(new QPushButton(QStringLiteral("&Help"), this))
    , FBody(new QVBoxLayout)
{
    setWindowTitle(QStringLiteral("Enter Comments"));
    SetHelpUrl(HelpPages::CommentDialogs());
    resize(460, 360);
    lblName->setBuddy(edtName);
    lblComments->setBuddy(mComments);
    // Tab moves on to the next field instead of putting a tab character into the comment.
    mComments->setTabChangesFocus(true);

    auto* comments = new QVBoxLayout(gbComments);
    comments->addWidget(lblComments);
    comments->addWidget(mComments, 1);

    FBody->addWidget(lblName);
    FBody->addWidget(edtName);
    FBody->addWidget(gbComments, 1);

    auto* layout = new QVBoxLayout(this);
    // FBody was created without a parent; adding it here hands it over to the dialog's layout.
    layout->addLayout(FBody, 1);
    layout->addLayout(DialogButtonRow(bHelp, bOk, bCancel));

    BindHelpButton(bHelp);
    ConnectGuarded(bOk, &QPushButton::clicked, this, [this] { OkClick(); });
    ConnectGuarded(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TEnterComments::setTitles(const QString& formTitle, const QString& commentTitle, const QString& userName)
{
    setWindowTitle(formTitle);
    lblComments->setText(commentTitle);
    edtName->setText(userName);
}

QString TEnterComments::UserName() const
{
    return edtName->text();
}

void TEnterComments::SetUserName(const QString& value)
{
    edtName->setText(value);
}

QString TEnterComments::Comments() const
{
    return MemoText(*mComments);
}

void TEnterComments::SetComments(const QString& value)
{
    SetMemoText(*mComments, value);
}

T3S TEnterComments::Validate(QString& messages)
{
    // Both checks run before their answers are joined, so a user who left both fields empty reads
    // both messages at once and not one after the other.
    const T3S name = CheckUserName(messages);
    const T3S comment = CheckComment(messages);
    return T3SAnd(T3SAnd(tsYes, name), comment);
}

T3S TEnterComments::CheckUserName(QString& messages)
{
    // The text is not trimmed, so a single space counts as a name.
    if (!UserName().isEmpty())
        return tsYes;
    AppendMessage(messages, QStringLiteral("Please enter your name"), Separator);
    return tsNo;
}

T3S TEnterComments::CheckComment(QString& messages)
{
    if (!Comments().isEmpty())
        return tsYes;
    AppendMessage(messages, QStringLiteral("Please enter a comment"), Separator);
    return tsNo;
}

void TEnterComments::showEvent(QShowEvent* event)
{
    TVaskForm::showEvent(event);
    // The name is normally filled in by setTitles, so typing can start with the comment.
    mComments->setFocus();
}

void TEnterComments::OkClick()
{
    QString messages;
    const T3S answer = Validate(messages);
    if (AcceptValidation(answer, messages, Separator, QStringLiteral("Do you wish to save anyway?")))
        done(mrOk);
}
