#pragma once

#include <functional>

class QWidget;
class TPagePrinter;

// Draws a whole document on the page printer it is given.
using TPageDrawer = std::function<void(TPagePrinter& printer)>;

// Prints a document on the program's printer in portrait: it is drawn once to
// count its pages, the print dialog offers pages 1 to that count, and on OK it
// is drawn again and the chosen pages printed with the chosen copies. Nothing
// happens without the program's printer. Drawing errors go on to the caller.
// Answers whether it printed.
bool PrintPages(const TPageDrawer& drawer, QWidget* parent);
