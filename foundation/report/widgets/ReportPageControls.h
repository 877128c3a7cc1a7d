#pragma once

#include <QWidget>

#include <vector>

class TVaskReportScreenDrawerBase;
class TVaskReportScreenPage;

// The live controls of screen pages on a window. A screen page records where
// each control goes; these put the controls there, show, hide, enable and
// free them. Controls freed elsewhere are skipped.

// Puts each control of the page on the parent at (parentX, parentY) plus its
// place on the page, shown unless the page's controls are hidden.
void PositionWinControls(const TVaskReportScreenPage& page, int parentX, int parentY, QWidget* parent);
// Frees every control of the page (ReleaseWinControl); the cells' guarded
// pointers clear once each control is deleted.
void FreeWinControls(const TVaskReportScreenPage& page);
// Shows or hides the page's controls, now and whenever they are placed.
void VisibleWinControls(TVaskReportScreenPage& page, bool visible);
void EnableWinControls(const TVaskReportScreenPage& page, bool enabled);
// The live controls in the order they were placed.
std::vector<QWidget*> WinControls(const TVaskReportScreenPage& page);

// The same for the controls of every page of a drawer, in reading order.
void VisibleWinControls(const TVaskReportScreenDrawerBase& drawer, bool visible);
void EnableWinControls(const TVaskReportScreenDrawerBase& drawer, bool enabled);
