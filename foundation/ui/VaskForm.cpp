/*
 * Gives forms a common help action, modal display and wait cursor. The help address controls
 * whether the action is visible, and bound buttons follow the action. ShowModal asks the
 * replaceable handler first and runs the form's own event loop only when there is none.
 */
#include "foundation/ui/VaskForm.h"

#include "foundation/ui/ShowModal.h"
#include "foundation/ui/WebAddress.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QWindow>

TVaskForm::TVaskForm(QWidget* parent)
    : TCachedForm(parent)
    , actnHelp(new QAction(style()->standardIcon(QStyle::SP_DialogHelpButton), tr("Help"), this))
{
    setWindowIcon(QApplication::windowIcon());
    actnHelp->setShortcut(QKeySequence(Qt::Key_F1));
    actnHelp->setShortcutContext(Qt::WindowShortcut);
    addAction(actnHelp);
    connect(actnHelp, &QAction::triggered, this, [this] { HelpClick(); });
    actnHelpUpdate();
}

void TVaskForm::FreeForm()
{
    hide();
    TCachedForm::FreeForm();
}

int TVaskForm::ShowModal()
{
    // An empty handler tests false, which selects the real event loop below.
    if (const TShowModalHandler& handler = ShowModalHandler())
        return handler(*this);
    // Forms have no owner; stack this one above the window it was opened from.
    QWidget* active = WindowToOpenOver();
    if (!parentWidget() && active && active != this) {
        // Asking for the id forces the native window to be created; before that windowHandle() may
        // be null and there would be nothing to set the transient parent on.
        winId();
        if (QWindow* window = windowHandle())
            window->setTransientParent(active->windowHandle());
    }
    return exec();
}

// Without an active window, as when another program has the focus, the first visible main window
// is taken; null means there is neither.
QWidget* WindowToOpenOver()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(window) && window->isVisible())
            return window;
    return nullptr;
}

void TVaskForm::SetHelpUrl(const QString& url)
{
    FHelpUrl = url;
    actnHelpUpdate();
}

void TVaskForm::actnHelpUpdate()
{
    actnHelp->setVisible(!FHelpUrl.isEmpty());
}

void TVaskForm::BindHelpButton(QAbstractButton* button)
{
    connect(button, &QAbstractButton::clicked, actnHelp, &QAction::trigger);
    const auto follow = [this, button] { button->setVisible(actnHelp->isVisible()); };
    // The action signals a change of its visibility, and the button copies it. The button is the
    // connection's context, so the connection ends with it; the direct call afterwards sets the
    // present state.
    connect(actnHelp, &QAction::changed, button, follow);
    follow();
}

void TVaskForm::HelpClick()
{
    // Help pages are web pages; nothing else is handed to the desktop.
    OpenWebAddress(FHelpUrl);
}

void TVaskForm::StartHourglass()
{
    setEnabled(false);
    // Override cursors form a stack, so the flag lets repeated starts push just one. It is no
    // counter: the first EndHourglass restores the cursor and enables the form.
    if (!FHourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    FHourglass = true;
}

void TVaskForm::EndHourglass()
{
    // Restores only a cursor this form has set, so a call without a start leaves the cursor stack
    // alone.
    if (FHourglass)
        QApplication::restoreOverrideCursor();
    FHourglass = false;
    setEnabled(true);
}

THourglass::THourglass(TVaskForm& form)
    : FForm(form)
{
    FForm.StartHourglass();
}

// Runs on every way out of the scope, exceptions included, so the form does not stay disabled. The
// form must outlive this object.
THourglass::~THourglass()
{
    FForm.EndHourglass();
}

TfIKnowsForm::TfIKnowsForm(QWidget* parent, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{ }
