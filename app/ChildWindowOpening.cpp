/*
 * Does the parts of opening a child window that do not depend on its class: raising an existing
 * one, or adding, activating and perhaps maximising a new one.
 */
#include "app/ChildWindowOpening.h"

#include "app/MainCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

bool FullScreenChecked(const IMainWindow& form)
{
    const TMainCommand* command = form.Commands().Find(QStringLiteral("actnMaxSpace"));
    return command && command->Checked();
}

void BringChildToFront(IMainWindow& form, TVaskMDIChild& child)
{
    if (QMdiSubWindow* sub = child.SubWindow()) {
        // Only a minimised window is restored, so a maximised one keeps its size.
        if (sub->isMinimized())
            sub->showNormal();
        form.Frame().MdiArea().setActiveSubWindow(sub);
    }
}

void ShowNewChild(IMainWindow& form, TVaskMDIChild& child)
{
    QMdiSubWindow* sub = form.Frame().AddChild(&child);
    form.Frame().MdiArea().setActiveSubWindow(sub);
    if (FullScreenChecked(form)) {
        sub->showMaximized();
        child.MaximiseUsableArea(true);
    }
}
