#pragma once

class TDataSheetSelection;
class TfMDE;

// Cut, copy, paste and delete of the data sheet's selected span of hours
// through the clipboard, as record snippets. Each command answers whether it
// was done; one not done leaves the key or command to the focused cell's own
// text editing.
class TDataSheetClipboard
{
public:
    TDataSheetClipboard(TfMDE& sheet, TDataSheetSelection& selection);

    // A finished selection while editing.
    bool CanCut() const;
    // A finished selection.
    bool CanCopy() const;
    // Editing, a snippet on the clipboard and a focused cell.
    bool CanPaste() const;
    bool CanDelete() const;

    // "Remove", then the chosen kinds of the span to the clipboard and out of
    // the record, the later items closing the gap with "Move cells backward".
    // Nothing is removed when the clipboard refuses the snippet.
    bool Cut();
    // The whole span to the clipboard.
    bool Copy();
    // "Insert", then the clipboard's snippet half an hour before the focused
    // cell, the later items making room with "Move cells forward".
    bool Paste();
    // As Cut without the clipboard; Cancel counts as done.
    bool Delete();

private:
    enum class TRemoval { Cancelled, Failed, Done };
    TRemoval Remove(bool toClipboard);

    TfMDE& FSheet;
    TDataSheetSelection& FSelection;
};
