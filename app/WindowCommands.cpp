/*
 * Registers the Window commands and fills the list of open child windows in the Window menu.
 * Commands for a single window act on the work area's active sub-window, while tiling and icon
 * arranging first collect the visible sub-windows and then place them by the work area's viewport.
 * ListChildWindows marks the menu entries it adds, so that its next call can remove them and leave
 * the ordinary commands in place. The handlers refer to the main window, which has to outlive
 * them.
 */
#include "app/WindowCommands.h"

#include "app/CommandConditions.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "foundation/ui/ConnectGuarded.h"
#include "windows/base/VaskMDIChild.h"
#include "windows/base/VaskMDIFrame.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>

namespace {

// The category under which each command in AddWindowCommands is registered.
const QString Window = QStringLiteral("Window");
// Marks the window list's entries in the Window menu.
const char* const ChildListProperty = "tarvoChildList";

std::vector<QRect> Tile(const QRect& area, int count, bool columns)
{
    std::vector<QRect> places;
    // Returning early also keeps the division below from dividing by zero.
    if (count <= 0)
        return places;
    const int length = columns ? area.width() : area.height();
    const int step = length / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * step;
        // Whole-number division can leave pixels over, and the last place takes them. A width of
        // 1000 for 3 windows gives a step of 333, starts at 0, 333 and 666, and widths of 333, 333
        // and 334.
        const int size = i + 1 == count ? length - start : step;
        places.push_back(columns ? QRect(area.left() + start, area.top(), size, area.height())
                                 : QRect(area.left(), area.top() + start, area.width(), size));
    }
    return places;
}

// The sub-windows that show, in the work area's creation order.
QList<QMdiSubWindow*> ShownSubWindows(const IMainWindow& form)
{
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* sub : form.Frame().MdiArea().subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible())
            shown << sub;
    return shown;
}

void TileChildren(IMainWindow& form, bool columns)
{
    const QList<QMdiSubWindow*> subs = ShownSubWindows(form);
    // The number of places equals the number of sub-windows, so the index below fits both lists;
    // with no windows both are empty and nothing happens.
    const std::vector<QRect> places =
        Tile(form.Frame().MdiArea().viewport()->rect(), int(subs.size()), columns);
    for (qsizetype i = 0; i < subs.size(); ++i) {
        // The normal state comes first, because restoring a minimised or maximised window later
        // would bring back its earlier geometry in place of the tile.
        subs[i]->showNormal();
        subs[i]->setGeometry(places[size_t(i)]);
    }
}

// Lines the minimised children up along the bottom of the work area, left to right.
void ArrangeIcons(IMainWindow& form)
{
    const QRect area = form.Frame().MdiArea().viewport()->rect();
    int x = 0;
    for (QMdiSubWindow* sub : ShownSubWindows(form)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // QRect::bottom() is one less than top plus height, hence the + 1. In an area 600 high, an
        // icon 30 high goes to 599 + 1 - 30 = 570 and touches the lower edge.
        sub->move(x, area.bottom() + 1 - size.height());
        x += size.width();
    }
}

void MinimiseAll(IMainWindow& form)
{
    const QList<QMdiSubWindow*> subs = form.Frame().MdiArea().subWindowList(QMdiArea::CreationOrder);
    // Goes from the newest window to the oldest, over a list taken beforehand, so changes of
    // activation along the way do not affect the loop.
    for (auto it = subs.rbegin(); it != subs.rend(); ++it)
        (*it)->showMinimized();
}

template <class F> void WithActive(IMainWindow& form, F f)
{
    // With no active sub-window the command does nothing, so f can take a reference and needs no
    // null test.
    if (QMdiSubWindow* active = form.Frame().MdiArea().activeSubWindow())
        f(*active);
}

} // namespace

std::vector<QRect> TileColumns(const QRect& area, int count)
{
    return Tile(area, count, true);
}

std::vector<QRect> TileRows(const QRect& area, int count)
{
    return Tile(area, count, false);
}

void ListChildWindows(QMenu& menu, IMainWindow& form)
{
    // actions() returns a copy of the list, so deleting an entry, which also takes it out of the
    // menu, does not disturb the loop. An action without the property reads as false and stays.
    for (QAction* action : menu.actions())
        if (action->property(ChildListProperty).toBool())
            delete action;
    const std::vector<TVaskMDIChild*> children = form.Frame().ChildWindows();
    if (children.empty())
        return;
    TVaskMDIChild* active = form.Frame().ActiveChild();
    // The separator carries the mark too, or one more would pile up each time the list is made. It
    // is added only once there is a child to list.
    menu.addSeparator()->setProperty(ChildListProperty, true);
    int number = 1;
    for (TVaskMDIChild* child : children) {
        // The ampersand makes the number's first digit the access key, so entry 10 shares the key
        // 1 with the first. The title is filled in last, so a percent sign in it is not taken for
        // a place marker.
        QAction* entry = menu.addAction(QStringLiteral("&%1 %2").arg(number++).arg(child->windowTitle()));
        entry->setProperty(ChildListProperty, true);
        entry->setCheckable(true);
        entry->setChecked(child == active);
        // The window may be closed while its entry is still in the menu; the QPointer then turns
        // null and choosing the entry does nothing.
        QPointer<TVaskMDIChild> target(child);
        ConnectGuarded(entry, &QAction::triggered, &form.Frame(), [&form, target] {
            if (target && target->SubWindow()) {
                target->SubWindow()->showNormal();
                form.Frame().MdiArea().setActiveSubWindow(target->SubWindow());
            }
        });
    }
}

void AddWindowCommands(TMainCommands& commands, IMainWindow& form)
{
    const auto child = [](TMainCommand& command, const TCommandConditions& is) {
        command.SetEnabled(is.child);
    };
    // These two rules ask the frame for its child windows at each update instead of using the
    // conditions passed in.
    const auto anyChild = [&form](TMainCommand& command, const TCommandConditions&) {
        command.SetEnabled(!form.Frame().ChildWindows().empty());
    };
    const auto severalChildren = [&form](TMainCommand& command, const TCommandConditions&) {
        command.SetEnabled(form.Frame().ChildWindows().size() > 1);
    };

    commands
        .Add(QStringLiteral("actnPrevious"), QStringLiteral("Previous"), Window,
            QKeySequence(Qt::CTRL | Qt::Key_U))
        .OnUpdate(severalChildren)
        .OnExecute([&form] { form.Frame().ShowChildAfterActive(); });
    commands
        .Add(QStringLiteral("actnNext"), QStringLiteral("Next"), Window, QKeySequence(Qt::CTRL | Qt::Key_I))
        .OnUpdate(severalChildren)
        .OnExecute([&form] { form.Frame().ShowChildBeforeActive(); });
    commands.Add(QStringLiteral("actnMinimise"), QStringLiteral("Mi&nimise"), Window)
        .OnUpdate(child)
        .OnExecute([&form] { WithActive(form, [](QMdiSubWindow& sub) { sub.showMinimized(); }); });
    commands.Add(QStringLiteral("actnRestore"), QStringLiteral("&Restore"), Window)
        .OnUpdate([](TMainCommand& command, const TCommandConditions& is) { command.SetVisible(is.child); })
        .OnExecute([&form] { WithActive(form, [](QMdiSubWindow& sub) { sub.showNormal(); }); });
    commands.Add(QStringLiteral("actnMaximise"), QStringLiteral("Ma&ximise"), Window)
        .OnUpdate(child)
        .OnExecute([&form] { WithActive(form, [](QMdiSubWindow& sub) { sub.showMaximized(); }); });
    commands.Add(QStringLiteral("actnCloseWindow"), QStringLiteral("&Close"), Window)
        .OnUpdate(child)
        .OnExecute([&form] { form.Frame().MdiArea().closeActiveSubWindow(); });
    commands.Add(QStringLiteral("actnCascade"), QStringLiteral("Casca&de"), Window)
        .OnUpdate(child)
        .OnExecute([&form] { form.Frame().MdiArea().cascadeSubWindows(); });
    commands.Add(QStringLiteral("actnTileVertical"), QStringLiteral("Tile &Vertical"), Window)
        .OnUpdate(severalChildren)
        .OnExecute([&form] { TileChildren(form, true); });
    commands.Add(QStringLiteral("actnTileHorizontal"), QStringLiteral("Tile &Horizontal"), Window)
        .OnUpdate(severalChildren)
        .OnExecute([&form] { TileChildren(form, false); });
    commands.Add(QStringLiteral("actnMinimiseAll"), QStringLiteral("Minimise A&ll"), Window)
        .OnUpdate(anyChild)
        .OnExecute([&form] { MinimiseAll(form); });
    commands.Add(QStringLiteral("actnArrangeIcons"), QStringLiteral("&Arrange Icons"), Window)
        .OnUpdate(anyChild)
        .OnExecute([&form] { ArrangeIcons(form); });
    // The three commands for the main window have no update rule, as they do not depend on any
    // child window.
    commands
        .Add(QStringLiteral("actnMinimiseApp"), QStringLiteral("Minimise Application"), Window,
            QKeySequence(Qt::CTRL | Qt::Key_F9))
        .OnExecute([&form] { form.Frame().showMinimized(); });
    commands
        .Add(QStringLiteral("actnMaximiseApp"), QStringLiteral("Maximise Application"), Window,
            QKeySequence(Qt::CTRL | Qt::Key_F10))
        .OnExecute([&form] { form.Frame().showMaximized(); });
    commands
        .Add(QStringLiteral("actnMaximiseAllScreens"), QStringLiteral("Maximise across all screens"), Window)
        .OnExecute([&form] {
            const QScreen* screen =
                form.Frame().screen() ? form.Frame().screen() : QGuiApplication::primaryScreen();
            if (!screen)
                return;
            // virtualGeometry() spans all the screens of the desktop: two of 1920 x 1080 side by
            // side give 3840 x 1080. The frame leaves its maximised state first, so that the size
            // set next is that of a normal window.
            const QRect all = screen->virtualGeometry();
            form.Frame().showNormal();
            form.Frame().setGeometry(0, 0, all.width(), all.height());
        });
}
