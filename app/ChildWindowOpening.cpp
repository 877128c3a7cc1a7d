#include "app/ChildWindowOpening.h"

#include "app/ViewCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

void BringChildToFront(TMainForm& form, TVaskMDIChild& child)
{
    if (QMdiSubWindow* sub = child.SubWindow()) {
        if (sub->isMinimized())
            sub->showNormal();
        form.MdiArea().setActiveSubWindow(sub);
    }
}

void ShowNewChild(TMainForm& form, TVaskMDIChild& child)
{
    QMdiSubWindow* sub = form.AddChild(&child);
    form.MdiArea().setActiveSubWindow(sub);
    if (FullScreenChecked(form)) {
        sub->showMaximized();
        child.MaximiseUsableArea(true);
    }
}
