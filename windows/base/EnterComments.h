#pragma once

#include "foundation/core/VaskTypes.h"
#include "foundation/ui/VaskForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TVaskMemo;

// "Enter Comments": a user name and a comment. OK runs Validate: a refusal
// (tsNo) shows the collected messages and the dialog stays open; tsNotSure
// asks whether to save anyway; tsYes accepts with mrOk.
//
//   TFormLease<TEnterComments> form;
//   form->setTitles(caption, commentTitle, ProgramOptions().UserName);
//   if (form->ShowModal() == mrOk) ... form->UserName(), form->Comments() ...
class TEnterComments : public TVaskForm
{
    Q_OBJECT
public:
    explicit TEnterComments(QWidget* parent = nullptr);

    // The window caption, the comment label and the name field.
    void setTitles(const QString& formTitle, const QString& commentTitle, const QString& userName);

    QString UserName() const;
    void SetUserName(const QString& value);
    // The memo's lines joined by CR LF.
    QString Comments() const;
    void SetComments(const QString& value);

    // The answers of CheckUserName and CheckComment joined by T3SAnd; the
    // messages are collected with "\r\n\r\n" between them.
    virtual T3S Validate(QString& messages);
    // An empty name: "Please enter your name" and tsNo.
    virtual T3S CheckUserName(QString& messages);
    // An empty comment: "Please enter a comment" and tsNo.
    virtual T3S CheckComment(QString& messages);

    // What the OK button does.
    void OkClick();

    QLabel* lblName;
    QLineEdit* edtName;
    QGroupBox* gbComments;
    QLabel* lblComments;
    TVaskMemo* mComments;
    QPushButton* bOk;
    QPushButton* bCancel;
    QPushButton* bHelp;

protected:
    // Showing puts the focus in the memo.
    void showEvent(QShowEvent* event) override;

    // The column of the dialog's parts above the buttons, for descendants to add to.
    QVBoxLayout* FBody;
};
