/*
 * Owns the commands in the order they were added and finds them by name with a linear search.
 * Menus and tool bars get entries made by the commands themselves, while the tool bar's layout is
 * also kept as groups of command pointers. An update pass runs the rules first and then works out
 * from the groups which separators to show. Each command's Executed is passed on as
 * CommandExecuted.
 */
#include "app/MainCommands.h"

#include "foundation/core/Exceptions.h"
#include "foundation/ui/ConnectGuarded.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

TMainCommands::TMainCommands(QWidget& window)
    : FWindow(window)
{ }

TMainCommands::~TMainCommands() = default;

TMainCommand& TMainCommands::Add(
    const QString& name, const QString& caption, const QString& category, const QKeySequence& shortCut)
{
    // Both checks come before the command is made, so a refused name or short-cut leaves nothing
    // behind on the window.
    if (Find(name))
        throw Exception(QStringLiteral("Command ") + name + QStringLiteral(" already exists"));
    if (!shortCut.isEmpty())
        for (const auto& command : FCommands)
            if (command->ShortCut() == shortCut)
                throw Exception(QStringLiteral("Short-cut ") + shortCut.toString() + QStringLiteral(" of ")
                    + name + QStringLiteral(" already belongs to ") + command->Name());
    // The commands live on the heap, so references handed out and the pointers in the groups stay
    // valid when the vector grows.
    FCommands.push_back(std::make_unique<TMainCommand>(FWindow, name, caption, category, shortCut));
    TMainCommand& command = *FCommands.back();
    ConnectGuarded(&command, &TMainCommand::Executed, this, &TMainCommands::CommandExecuted);
    return command;
}

TMainCommand* TMainCommands::Find(const QString& name) const
{
    for (const auto& command : FCommands)
        if (command->Name() == name)
            return command.get();
    return nullptr;
}

TMainCommand& TMainCommands::operator[](const QString& name) const
{
    TMainCommand* command = Find(name);
    if (!command)
        throw Exception(QStringLiteral("No command ") + name);
    return *command;
}

void TMainCommands::AddToMenu(QMenu& menu, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (QLatin1StringView(name) == QLatin1StringView("-"))
            menu.addSeparator();
        else if (TMainCommand* command = Find(QString::fromLatin1(name)))
            menu.addAction(command->MenuEntry(&menu));
    }
}

void TMainCommands::AddToToolBar(QToolBar& bar, std::initializer_list<const char*> names)
{
    // The first group has no separator before it; a later call goes on filling the last group.
    if (FToolBarGroups.empty())
        FToolBarGroups.emplace_back();
    for (const char* name : names) {
        if (QLatin1StringView(name) == QLatin1StringView("-")) {
            FToolBarGroups.emplace_back();
            FToolBarGroups.back().separator = bar.addSeparator();
        } else if (TMainCommand* command = Find(QString::fromLatin1(name))) {
            bar.addAction(command->ToolBarEntry(&bar));
            FToolBarGroups.back().commands.push_back(command);
        }
    }
}

void TMainCommands::Update(const TCommandConditions& is)
{
    for (const auto& command : FCommands)
        command->Update(is);
    // Must follow the rules, since it reads the visibility they have just set.
    UpdateToolBarSeparators();
}

void TMainCommands::UpdateToolBarSeparators()
{
    // With groups shown, hidden, shown, the second group's separator is hidden and the third's is
    // shown, because anyBefore remembers the first group across the hidden one.
    bool anyBefore = false;
    for (const TToolBarGroup& group : FToolBarGroups) {
        bool any = false;
        for (const TMainCommand* command : group.commands)
            any = any || command->Visible();
        if (group.separator) {
            const bool show = any && anyBefore;
            if (group.separator->isVisible() != show)
                group.separator->setVisible(show);
        }
        anyBefore = anyBefore || any;
    }
}
