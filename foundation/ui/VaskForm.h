#pragma once

#include "foundation/core/KnowsObject.h"
#include "foundation/ui/CachedForm.h"

#include <QMainWindow>
#include <QString>

class QAbstractButton;
class QAction;

// Base of every dialog of the program: the application's icon, a Help action
// on F1 that opens the form's help page in the browser, an hourglass, modal
// showing through the replaceable handler of ShowModal.h, and an identity as
// IKnowsObject that never frees the form.
class TVaskForm : public TCachedForm, public TIKnowsObject
{
    Q_OBJECT
public:
    explicit TVaskForm(QWidget* parent = nullptr);

    // Hides the form and gives it back to the cache.
    void FreeForm() override;

    // Shows the form modally, stacked over WindowToOpenOver(), and answers its
    // result (QDialog::Accepted or Rejected, or the code given to done()).
    int ShowModal();

    // The form's help page; Help is visible exactly when there is one.
    const QString& HelpUrl() const { return FHelpUrl; }
    void SetHelpUrl(const QString& url);
    QAction* helpaction() const { return actnHelp; }
    // Makes a Help button run the Help action and show and hide with it.
    void BindHelpButton(QAbstractButton* button);

    // Disables the form and shows the hourglass until EndHourglass. Calls are
    // not counted: one EndHourglass ends any number of StartHourglass calls.
    void StartHourglass();
    void EndHourglass();

protected:
    // Opens the help page, when there is one.
    virtual void HelpClick();

private:
    void actnHelpUpdate();

    QString FHelpUrl;
    QAction* actnHelp;
    bool FHourglass = false;
};

// The window a form or box opened now belongs over: the active window, or,
// when none is active (as just after another modal window closed), the
// program's main window (its visible top-level QMainWindow); none without either.
QWidget* WindowToOpenOver();

// Shows the hourglass on a form for the life of the scope.
class THourglass
{
public:
    explicit THourglass(TVaskForm& form);
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;
    ~THourglass();

private:
    TVaskForm& FForm;
};

// Base of the main window and the child windows: only the IKnowsObject identity.
class TfIKnowsForm : public QMainWindow, public TIKnowsObject
{
    Q_OBJECT
public:
    explicit TfIKnowsForm(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};
