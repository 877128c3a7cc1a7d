/*
 * Checks commands that are created by name and then run by key, menu entry or tool bar button. A
 * command's update handler sets its visibility and enabling from a set of conditions, and its
 * entries follow at the next Update. The tests turn on the split between a command's own action,
 * which owns the key sequence, and the entries, which merely show it. Key presses go to a real
 * window, which has to be active first.
 */
#include "app/MainCommands.h"
#include "app/CommandConditions.h"
#include "foundation/core/Exceptions.h"
#include "foundation/ui/ApplicationMessageBox.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace {

// A log of Qt's warnings for the life of the scope.
class TQtWarnings
{
public:
    // Qt hands back the handler it replaces; the destructor puts that one back, so nested scopes
    // must end in reverse order.
    TQtWarnings() { FPrevious = qInstallMessageHandler(&TQtWarnings::Handle); }
    ~TQtWarnings() { qInstallMessageHandler(FPrevious); }
    // Static because Qt takes a plain function as its handler, with no object to pass. The log is
    // shared by all scopes and is not emptied between them.
    static QStringList& Log()
    {
        static QStringList log;
        return log;
    }

private:
    static void Handle(QtMsgType, const QMessageLogContext&, const QString& text) { Log().append(text); }
    QtMessageHandler FPrevious = nullptr;
};

class MainCommandsFramework : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        // Qt matches shortcuts against the active window, so a key sent too early would do
        // nothing. A failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Declared before the commands, which take a reference to it, and so destroyed after them.
    QMainWindow window;
    TMainCommands commands{window};
};

TEST_F(MainCommandsFramework, AHiddenCommandsShortCutFiresWhileEnabledOnly)
{
    int runs = 0;
    TMainCommand& hidden = commands.Add(QStringLiteral("hidden"), QStringLiteral("Hidden"),
        QStringLiteral("Test"), QKeySequence(Qt::CTRL | Qt::Key_K));
    hidden.OnExecute([&] { ++runs; });
    // Hiding takes the command out of sight but leaves its key working; SetEnabled(false) below is
    // what stops it.
    hidden.SetVisible(false);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    hidden.SetEnabled(false);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
}

TEST_F(MainCommandsFramework, AVisibleCommandOnMenuAndToolBarFiresOnceAndItsEntriesFollowIt)
{
    const TQtWarnings warnings;
    int runs = 0;
    int afterwards = 0;
    QObject::connect(&commands, &TMainCommands::CommandExecuted, [&] { ++afterwards; });
    TMainCommand& shown = commands.Add(QStringLiteral("shown"), QStringLiteral("&Shown"),
        QStringLiteral("Test"), QKeySequence(Qt::CTRL | Qt::Key_J));
    shown.OnExecute([&] { ++runs; });
    // Ties the two conditions to different effects, so that the checks can tell hiding from
    // disabling.
    shown.OnUpdate([](TMainCommand& command, const TCommandConditions& is) {
        command.SetVisible(is.research);
        command.SetEnabled(is.current);
    });
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Menu"));
    QToolBar* bar = window.addToolBar(QStringLiteral("bar"));
    // A name with no command behind it is passed over: the menu gets one entry, not two.
    commands.AddToMenu(*menu, {"shown", "not made"});
    commands.AddToToolBar(*bar, {"shown"});
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* entry = menu->actions().first();
    // The key stands in the caption as text after a tab, and the entry has no shortcut of its own.
    // Were the entry to hold the sequence as well, Qt would find it ambiguous and fire neither
    // action.
    EXPECT_EQ(entry->text(),
        QStringLiteral("&Shown\t") + QKeySequence(Qt::CTRL | Qt::Key_J).toString(QKeySequence::NativeText));
    EXPECT_TRUE(entry->shortcut().isEmpty());

    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(afterwards, 1);
    entry->trigger();
    EXPECT_EQ(runs, 2);

    TCommandConditions is;
    commands.Update(is);
    EXPECT_FALSE(entry->isVisible());
    EXPECT_FALSE(bar->actions().first()->isEnabled());
    // The entry is hidden but the command's own action is not: Qt does not fire the shortcut of an
    // invisible action.
    EXPECT_TRUE(shown.Action().isVisible());
    // The command is disabled now, so neither the entry nor the key runs it and the count stays at
    // 2.
    entry->trigger();
    QTest::keyClick(&window, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(runs, 2);
    is.research = is.current = true;
    commands.Update(is);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_TRUE(bar->actions().first()->isEnabled());
    // Cut short at the front so that "Ambiguous" and "ambiguous" both match.
    EXPECT_FALSE(warnings.Log().join(u'\n').contains(QStringLiteral("mbiguous")))
        << warnings.Log().join(u'\n').toStdString();
}

TEST_F(MainCommandsFramework, AKeySequenceHasOneOwnerAndAnErrorInAHandlerIsShown)
{
    commands.Add(
        QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("Test"), QKeySequence(Qt::CTRL | Qt::Key_L));
    EXPECT_THROW(commands.Add(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("Test"),
                     QKeySequence(Qt::CTRL | Qt::Key_L)),
        Exception);
    EXPECT_THROW(
        commands.Add(QStringLiteral("a"), QStringLiteral("A again"), QStringLiteral("Test")), Exception);

    QStringList boxes;
    const TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
        boxes << text;
        return IDOK;
    });
    // Execute catches what the handler throws and shows it in a message box, so the exception does
    // not reach the caller.
    commands[QStringLiteral("a")].OnExecute([] { throw Exception(QStringLiteral("broken")); });
    commands[QStringLiteral("a")].Execute();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Unexpected Error: broken")});
}

} // namespace
