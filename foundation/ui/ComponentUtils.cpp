/*
 * Copies a control's own enabled flag down its tree, and climbs the parents to test visibility.
 */
#include "foundation/ui/ComponentUtils.h"

#include <QWidget>

namespace {

void GiveChildrenEnabled(QWidget* control, bool enabled)
{
    const auto children = control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        // A window parented here, such as a dialog, keeps its own state, and so do its children.
        if (child->isWindow())
            continue;
        child->setEnabled(enabled);
        GiveChildrenEnabled(child, enabled);
    }
}

} // namespace

void EnableChildControls(QWidget* control)
{
    // isEnabled() would also be false when only a parent is disabled.
    GiveChildrenEnabled(control, !control->testAttribute(Qt::WA_ForceDisabled));
}

bool IsReallyVisible(const QWidget* control)
{
    const QWidget* parent = control->isWindow() ? nullptr : control->parentWidget();
    if (!parent)
        return control->isVisible();
    return control->isVisibleTo(parent) && IsReallyVisible(parent);
}
