#pragma once

#include "app/MainCommand.h"

#include <QObject>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QWidget;
struct TCommandConditions;

// The main window's commands by name, their places in the menus and on the
// tool bar, and the update pass that runs every command's update rule.
//
// Each key sequence belongs to one command only: adding a second command with
// a short-cut already taken raises.
class TMainCommands : public QObject
{
    Q_OBJECT
public:
    explicit TMainCommands(QWidget& window);
    ~TMainCommands();
    TMainCommands(const TMainCommands&) = delete;
    TMainCommands& operator=(const TMainCommands&) = delete;

    TMainCommand& Add(const QString& name, const QString& caption, const QString& category,
        const QKeySequence& shortCut = {});
    // The command of that name; raises when there is none.
    TMainCommand& operator[](const QString& name) const;
    // The command of that name, or none.
    TMainCommand* Find(const QString& name) const;
    const std::vector<std::unique_ptr<TMainCommand>>& All() const { return FCommands; }

    // Appends the entries of the named commands to the menu, "-" for a
    // separator (the menu collapses separators around hidden entries). Names
    // of commands not (yet) made are passed over.
    void AddToMenu(QMenu& menu, std::initializer_list<const char*> names);
    // Appends the named commands to the tool bar, "-" starting a new group;
    // a separator shows only between groups that show something.
    void AddToToolBar(QToolBar& bar, std::initializer_list<const char*> names);

    // Runs every command's update rule, then hides the tool-bar separators
    // whose groups are hidden.
    void Update(const TCommandConditions& is);

signals:
    // A command's handler has run (or failed); the main window asks for an update.
    void CommandExecuted();

private:
    void UpdateToolBarSeparators();

    QWidget& FWindow;
    std::vector<std::unique_ptr<TMainCommand>> FCommands;
    struct TToolBarGroup
    {
        QAction* separator = nullptr;
        std::vector<TMainCommand*> commands;
    };
    std::vector<TToolBarGroup> FToolBarGroups;
};
