#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStyle>

#include <functional>
#include <vector>

class QAction;
class QWidget;
struct TCommandConditions;

// One command of the main window: a caption, an optional short-cut, a
// category, an update rule that sets whether it is visible and enabled, and
// the handler it runs.
//
// The command's own action is added to the main window and carries the
// short-cut; it is never hidden, so the short-cut works whenever the command
// is enabled, visible or not. Menus and the tool bar show entries of their
// own (EntryFor), without short-cuts, which follow the command's visibility,
// enabled and checked state and run the command. A command without an update
// rule is visible and enabled.
class TMainCommand : public QObject
{
    Q_OBJECT
public:
    using TUpdate = std::function<void(TMainCommand& command, const TCommandConditions& is)>;
    using TExecute = std::function<void()>;

    TMainCommand(QWidget& window, const QString& name, const QString& caption, const QString& category,
        const QKeySequence& shortCut = {});
    ~TMainCommand() override;

    const QString& Name() const { return FName; }
    const QString& Caption() const { return FCaption; }
    const QString& Category() const { return FCategory; }
    QKeySequence ShortCut() const;
    // The action that carries the short-cut.
    QAction& Action() const { return *FAction; }

    TMainCommand& OnUpdate(TUpdate update);
    TMainCommand& OnExecute(TExecute execute);
    TMainCommand& WithIcon(const QIcon& icon);
    // Starts disabled (until its first update).
    TMainCommand& Disabled();
    // Its entries show the checked state, which only the handler changes.
    TMainCommand& Checkable();

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

    // Runs the update rule, then brings the entries up to date.
    void Update(const TCommandConditions& is);
    // Runs the handler when the command is enabled; an error escaping it is
    // shown as "Unexpected Error: " and its message. Then Executed.
    void Execute();

    // A new menu entry ("caption<tab>short-cut") or tool-bar entry (icon,
    // the caption as its tip) that follows the command.
    QAction* MenuEntry(QObject* owner);
    QAction* ToolBarEntry(QObject* owner);

signals:
    // The handler has run (or failed).
    void Executed();

private:
    QAction* AddEntry(QAction* entry);
    void SyncEntries();

    QString FName;
    QString FCaption;
    QString FCategory;
    QAction* FAction;
    TUpdate FUpdate;
    TExecute FExecute;
    bool FVisible = true;
    bool FEnabled = true;
    bool FChecked = false;
    bool FCheckable = false;
    std::vector<QPointer<QAction>> FEntries;
};

// The desktop theme's icon of that name, else the program's own picture of
// it, else the style's standard icon.
QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback);
