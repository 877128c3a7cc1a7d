/*
 * Cut, copy, paste and delete go to the sheet's clipboard object first, and fall back to the
 * focused text field when that object reports that it did nothing. The queries ask the clipboard
 * object alone, so a no from them does not mean that the focused text has nothing to cut or copy.
 * EditKey ties the platform's standard key sequences to the same queries and commands.
 */
#include "windows/entry/DataSheet.h"

#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/RunGuarded.h"
#include "windows/entry/DataSheetClipboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace DataSheetGrid;

namespace {

// The focused cell's own text editing, for an edit command the sheet did not do.
QLineEdit* FocusedText()
{
    // Null when nothing has the focus or the focused widget is no line edit; the callers then do
    // nothing.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

} // namespace

bool TfMDE::CanEditCut() const
{
    return FClipboard->CanCut();
}

void TfMDE::EditCut()
{
    RunGuarded([this] {
        if (!FClipboard->Cut())
            if (QLineEdit* text = FocusedText())
                text->cut();
    });
}

bool TfMDE::CanEditCopy() const
{
    return FClipboard->CanCopy();
}

void TfMDE::EditCopy()
{
    RunGuarded([this] {
        if (!FClipboard->Copy())
            if (QLineEdit* text = FocusedText())
                text->copy();
    });
}

bool TfMDE::CanEditPaste() const
{
    return FClipboard->CanPaste();
}

void TfMDE::EditPaste()
{
    RunGuarded([this] {
        if (FClipboard->Paste())
            return;
        // A cell takes what typing could have put into it.
        if (auto* cell = qobject_cast<TNumericEdit*>(QApplication::focusWidget()))
            cell->Paste();
        else if (QLineEdit* text = FocusedText())
            text->paste();
    });
}

bool TfMDE::CanEditDelete() const
{
    return FClipboard->CanDelete();
}

void TfMDE::EditDelete()
{
    RunGuarded([this] {
        if (!FClipboard->Delete())
            if (QLineEdit* text = FocusedText())
                text->del();
    });
}

bool TfMDE::EditKey(QKeyEvent* event)
{
    struct TEditKey
    {
        QKeySequence::StandardKey key;
        bool (TfMDE::*can)() const;
        void (TfMDE::*run)();
    };
    const TEditKey keys[] = {{QKeySequence::Cut, &TfMDE::CanEditCut, &TfMDE::EditCut},
        {QKeySequence::Copy, &TfMDE::CanEditCopy, &TfMDE::EditCopy},
        {QKeySequence::Paste, &TfMDE::CanEditPaste, &TfMDE::EditPaste},
        {QKeySequence::Delete, &TfMDE::CanEditDelete, &TfMDE::EditDelete}};
    // A matching key whose query says no leaves the answer false, so CellKey goes on with it:
    // Ctrl+C then reaches its test for Ctrl and is handed back for the text field to deal with.
    for (const TEditKey& edit : keys)
        if (event->matches(edit.key) && (this->*edit.can)()) {
            (this->*edit.run)();
            return true;
        }
    return false;
}
