/*
 * Registers the four edit commands and decides at run time where each one goes. For every command
 * the update handler and the execute handler ask the same two questions in the same order: can the
 * active child window do it, and if not, can the focused edit control. TFocusedEdit is found
 * afresh at each question and holds plain pointers, so it is meant for use at once and not for
 * keeping. Its Run relies on a preceding Can for the same edit.
 */
#include "app/StandardEditCommands.h"

#include "app/CommandConditions.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "foundation/ui/NumericEdit.h"
#include "windows/base/VaskMDIChild.h"
#include "windows/base/VaskMDIFrame.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

enum class TEdit { Cut, Copy, Paste, Delete };

// The focused edit control seen through one interface.
struct TFocusedEdit
{
    // At most one of the three is set; all stay null when the focus is on another kind of widget
    // or nowhere.
    QLineEdit* line = nullptr;
    QTextEdit* text = nullptr;
    QPlainTextEdit* plain = nullptr;

    static TFocusedEdit Find()
    {
        TFocusedEdit edit;
        QWidget* focus = QApplication::focusWidget();
        // Qt gives the focus to the spin box and not to the line edit inside it, so the inner one
        // is looked up as a child. With no focus widget each cast gives null.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
            edit.line = spin->findChild<QLineEdit*>();
        else if ((edit.line = qobject_cast<QLineEdit*>(focus)))
            ;
        else if ((edit.text = qobject_cast<QTextEdit*>(focus)))
            ;
        else
            edit.plain = qobject_cast<QPlainTextEdit*>(focus);
        return edit;
    }

    bool Any() const { return line || text || plain; }
    bool HasSelection() const
    {
        if (line)
            return line->hasSelectedText();
        if (text)
            return text->textCursor().hasSelection();
        return plain && plain->textCursor().hasSelection();
    }
    // No control at all counts as read-only, so nothing that changes text is allowed there.
    bool ReadOnly() const
    {
        if (line)
            return line->isReadOnly();
        if (text)
            return text->isReadOnly();
        return !plain || plain->isReadOnly();
    }

    // Copy needs only a selection, so it works in a read-only control; Cut and Delete also need a
    // writable one. Paste ignores the selection.
    bool Can(TEdit edit) const
    {
        if (!Any())
            return false;
        switch (edit) {
        case TEdit::Copy:
            return HasSelection();
        case TEdit::Cut:
        case TEdit::Delete:
            return HasSelection() && !ReadOnly();
        case TEdit::Paste: {
            // The clipboard may give no data object, and a picture alone has no text: both leave
            // Paste disabled.
            const QMimeData* data = QApplication::clipboard()->mimeData();
            return !ReadOnly() && data && data->hasText();
        }
        }
        return false;
    }

    // Call only after Can(edit) was true: without a focused control the last choice would go
    // through a null plain.
    void Run(TEdit edit) const
    {
        switch (edit) {
        case TEdit::Cut:
            line ? line->cut() : text ? text->cut() : plain->cut();
            break;
        case TEdit::Copy:
            line ? line->copy() : text ? text->copy() : plain->copy();
            break;
        case TEdit::Paste:
            // A number box takes only what its keys could type.
            if (auto* number = qobject_cast<TNumericEdit*>(line))
                number->Paste();
            else
                line ? line->paste() : text ? text->paste() : plain->paste();
            break;
        // QLineEdit::del removes the character after the cursor when nothing is selected; Can has
        // required a selection, so just that goes. textCursor() returns a copy, but removing
        // through the copy still changes the document.
        case TEdit::Delete:
            if (line)
                line->del();
            else
                (text ? text->textCursor() : plain->textCursor()).removeSelectedText();
            break;
        }
    }
};

// Accepts a null child, the case of no open window, and answers false.
bool ChildCan(TVaskMDIChild* child, TEdit edit)
{
    if (!child)
        return false;
    switch (edit) {
    case TEdit::Cut:
        return child->CanEditCut();
    case TEdit::Copy:
        return child->CanEditCopy();
    case TEdit::Paste:
        return child->CanEditPaste();
    case TEdit::Delete:
        return child->CanEditDelete();
    }
    return false;
}

// Takes a reference, so the caller must have ruled out null; ChildCan does both checks.
void ChildRun(TVaskMDIChild& child, TEdit edit)
{
    switch (edit) {
    case TEdit::Cut:
        child.EditCut();
        break;
    case TEdit::Copy:
        child.EditCopy();
        break;
    case TEdit::Paste:
        child.EditPaste();
        break;
    case TEdit::Delete:
        child.EditDelete();
        break;
    }
}

} // namespace

void AddStandardEditCommands(TMainCommands& commands, IMainWindow& form)
{
    struct TStandard
    {
        const char* name;
        const char* caption;
        QKeySequence key;
        TEdit edit;
        const char* icon;
        QStyle::StandardPixmap fallback;
    };
    const TStandard standards[] = {
        {"EditCut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X), TEdit::Cut, "edit-cut",
            QStyle::SP_DialogDiscardButton},
        {"EditCopy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), TEdit::Copy, "edit-copy",
            QStyle::SP_FileDialogDetailedView},
        {"EditPaste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V), TEdit::Paste, "edit-paste",
            QStyle::SP_DialogApplyButton},
        {"EditDelete1", "&Delete", QKeySequence(Qt::Key_Delete), TEdit::Delete, "edit-delete",
            QStyle::SP_TrashIcon},
    };
    for (const TStandard& standard : standards) {
        // Copied so that the handlers can hold it by value, since they run long after this loop.
        // form is held by reference and must outlive the commands.
        const TEdit edit = standard.edit;
        TMainCommand& command =
            commands
                .Add(QString::fromLatin1(standard.name), QString::fromLatin1(standard.caption),
                    QStringLiteral("Edit"), standard.key)
                .WithIcon(ThemeIcon(standard.icon, standard.fallback))
                .OnUpdate([edit](TMainCommand& command, const TCommandConditions& is) {
                    command.SetEnabled(ChildCan(is.activeChild, edit) || TFocusedEdit::Find().Can(edit));
                })
                .OnExecute([&form, edit] {
                    // Asks again instead of trusting the enabled state, because focus, selection
                    // or clipboard may have changed since the last update. The child comes first,
                    // and when it acts the focused control is left alone, so one command never
                    // edits twice.
                    TVaskMDIChild* child = form.Frame().ActiveChild();
                    if (ChildCan(child, edit)) {
                        ChildRun(*child, edit);
                        return;
                    }
                    const TFocusedEdit focused = TFocusedEdit::Find();
                    if (focused.Can(edit))
                        focused.Run(edit);
                });
        if (edit != TEdit::Delete)
            command.Disabled();
    }
}
