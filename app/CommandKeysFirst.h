#pragma once

#include <QObject>

class QWidget;
class TMainCommands;

// Lets the main window's command short-cuts win over the focused edit box's
// own use of the same keys (Ctrl+A opens "Tarvo Audit Patient Data" also
// while a line edit, the data sheet's cells among them, has the focus), as
// the keys that edit boxes do not use already do. Cut, copy, paste and
// delete stay with the edit box. Only enabled commands and controls of the
// main window count. The window and the commands outlive the object.
class TCommandKeysFirst : public QObject
{
public:
    TCommandKeysFirst(QWidget& window, const TMainCommands& commands);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& FWindow;
    const TMainCommands& FCommands;
};
