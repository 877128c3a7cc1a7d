/*
 * Joins one command's state and handler to the action that carries its short-cut and to the
 * entries shown in menus and tool bars. The setters store a change and pass it to the entries
 * through SyncEntries, skipping values already held. A short-cut or a click on an entry ends in
 * Execute, which runs the handler under a guard and then emits Executed. Update only runs the
 * rule, which is expected to call the setters.
 */
#include "app/MainCommand.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ProgramPictures.h"
#include "foundation/ui/RunGuarded.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

namespace {

// The caption as a tip: without accelerator marks.
QString TipOf(QString caption)
{
    // A doubled mark is parked as \x01 while single marks are removed: "Save && &Close" becomes
    // "Save & Close".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

} // namespace

TMainCommand::TMainCommand(QWidget& window, const QString& name, const QString& caption,
    const QString& category, const QKeySequence& shortCut)
    : FName(name)
    , FCaption(caption)
    , FCategory(category)
    , FAction(new QAction(caption, &window))
{
    // The window is the parent of FAction and deletes it, while the command uses the pointer
    // unchecked; so the command must not be used once the window's actions are gone.
    setObjectName(name);
    FAction->setObjectName(name);
    FAction->setShortcut(shortCut);
    FAction->setShortcutContext(Qt::WindowShortcut);
    window.addAction(FAction);
    ConnectGuarded(FAction, &QAction::triggered, this, [this] { Execute(); });
}

TMainCommand::~TMainCommand() = default;

QKeySequence TMainCommand::ShortCut() const
{
    return FAction->shortcut();
}

TMainCommand& TMainCommand::OnUpdate(TUpdate update)
{
    FUpdate = std::move(update);
    return *this;
}

TMainCommand& TMainCommand::OnExecute(TExecute execute)
{
    FExecute = std::move(execute);
    return *this;
}

TMainCommand& TMainCommand::WithIcon(const QIcon& icon)
{
    FAction->setIcon(icon);
    // Entries made earlier are brought in line here; later ones copy the icon in AddEntry.
    for (const QPointer<QAction>& entry : FEntries)
        if (entry)
            entry->setIcon(icon);
    return *this;
}

TMainCommand& TMainCommand::Disabled()
{
    SetEnabled(false);
    return *this;
}

TMainCommand& TMainCommand::Checkable()
{
    FCheckable = true;
    for (const QPointer<QAction>& entry : FEntries)
        if (entry)
            entry->setCheckable(true);
    return *this;
}

void TMainCommand::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    SyncEntries();
}

void TMainCommand::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    FAction->setEnabled(value);
    SyncEntries();
}

void TMainCommand::SetChecked(bool value)
{
    if (FChecked == value)
        return;
    FChecked = value;
    SyncEntries();
}

void TMainCommand::Update(const TCommandConditions& is)
{
    if (FUpdate)
        FUpdate(*this, is);
}

void TMainCommand::Execute()
{
    // The enabled state is tested here too, because Execute can be called directly and not only
    // through an enabled action.
    if (FEnabled && FExecute)
        RunGuarded(FExecute);
    // Sent even when the handler was skipped, so a listener must not take it as proof of success.
    emit Executed();
}

QAction* TMainCommand::MenuEntry(QObject* owner)
{
    auto* entry = new QAction(FCaption, owner);
    // Qt draws the text after the tab in the menu's short-cut column. The entry gets no real
    // short-cut, since the same keys on two actions would be ambiguous. The text is fixed here and
    // does not follow a later change of the short-cut.
    if (!ShortCut().isEmpty())
        entry->setText(FCaption + u'\t' + ShortCut().toString(QKeySequence::NativeText));
    return AddEntry(entry);
}

QAction* TMainCommand::ToolBarEntry(QObject* owner)
{
    auto* entry = new QAction(FCaption, owner);
    QString tip = TipOf(FCaption);
    if (!ShortCut().isEmpty())
        tip += QStringLiteral(" (") + ShortCut().toString(QKeySequence::NativeText) + u')';
    entry->setToolTip(tip);
    return AddEntry(entry);
}

QAction* TMainCommand::AddEntry(QAction* entry)
{
    // The entry starts with the command's present state, so it is right even when made after an
    // update pass.
    entry->setObjectName(FName);
    entry->setIcon(FAction->icon());
    entry->setCheckable(FCheckable);
    entry->setChecked(FChecked);
    entry->setVisible(FVisible);
    entry->setEnabled(FEnabled);
    // An entry of a checkable command must not toggle itself: the handler decides.
    ConnectGuarded(entry, &QAction::triggered, this, [this, entry] {
        // Qt flips a checkable action before it emits triggered; the mark is put back first, and a
        // SetChecked in the handler then moves every entry.
        if (entry->isCheckable())
            entry->setChecked(FChecked);
        Execute();
    });
    FEntries.emplace_back(entry);
    return entry;
}

void TMainCommand::SyncEntries()
{
    for (const QPointer<QAction>& entry : FEntries) {
        // A menu or tool bar that owned the entry may have deleted it; the null pointer stays in
        // FEntries and is passed over.
        if (!entry)
            continue;
        if (entry->isVisible() != FVisible)
            entry->setVisible(FVisible);
        if (entry->isEnabled() != FEnabled)
            entry->setEnabled(FEnabled);
        if (entry->isChecked() != FChecked)
            entry->setChecked(FChecked);
    }
}

QIcon ThemeIcon(const char* name, QStyle::StandardPixmap fallback)
{
    const QIcon icon = ThemeOrProgramIcon(QString::fromLatin1(name));
    return icon.isNull() ? QApplication::style()->standardIcon(fallback) : icon;
}
