#pragma once

class QWidget;

// Gives every child control of `control`, to any depth, the control's own
// enabled state (the flag set on it, not the one inherited from its parent).
void EnableChildControls(QWidget* control);

// True when the control and every control above it are visible; a control
// without a parent answers whether it is shown itself.
bool IsReallyVisible(const QWidget* control);
