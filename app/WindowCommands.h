#pragma once

#include <QRect>

#include <vector>

class QMenu;
class TMainCommands;
class IMainWindow;

// The Window commands of the main window: stepping through, arranging,
// minimising, restoring and closing the child windows, and sizing the main
// window itself (category "Window").
void AddWindowCommands(TMainCommands& commands, IMainWindow& form);

// Below the Window commands, the open child windows by title, the active one
// checked; choosing one activates it. Made afresh each time the menu opens.
void ListChildWindows(QMenu& menu, IMainWindow& form);

// Places of count windows over the area: side by side in columns of equal
// width over the whole height (Columns), or stacked in rows of equal height
// over the whole width (Rows). The last column or row takes the pixels left
// by the division.
std::vector<QRect> TileColumns(const QRect& area, int count);
std::vector<QRect> TileRows(const QRect& area, int count);
