#pragma once

#include <QString>

#include <functional>

class QWidget;
class TVaskProgressBar;

// How code anywhere reaches the main window's status area without linking to
// the main window: the main window registers these when it is made.

// Shows a text in the main window's hint panel; nothing without a main window.
void SetMainFormHint(const QString& text);
// A free wait bar of the main window, or none when all are busy or there is
// no main window. The caller starts and ends its wait on it.
TVaskProgressBar* GetMainWaitBar();
// Puts the window into the main window's work area; without a main window it
// is shown on its own.
void ShowAsChildWindow(QWidget* window);
// The main window's "Add Comment" and "Add Opinion" commands on the current
// record; nothing without a main window.
void MainFormAddComment();
void MainFormAddOpinion();

struct TMainWindowHooks
{
    std::function<void(const QString& text)> SetHint;
    std::function<TVaskProgressBar*()> GetWaitBar;
    std::function<void(QWidget* window)> ShowAsChildWindow;
    std::function<void()> AddComment;
    std::function<void()> AddOpinion;
};

// Registers the hooks (empty ones remove them); returns those they replace.
TMainWindowHooks RegisterMainWindowHooks(TMainWindowHooks hooks);
