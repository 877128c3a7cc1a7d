#pragma once

class QListWidget;
class TValueListEditor;

// One remembered state of each kind at a time: saving again replaces it.
// Lists are rebuilt this way (remember, refill, restore) without losing what
// the user had ticked or typed. Main thread only.

// Remembers each item's text and check state, in item order.
void SaveCheckListBoxStates(const QListWidget& CheckListBox);
// Sets every item to AState, then gives each item whose text was remembered
// its remembered state (items are found by their exact text).
void RestoreCheckListBoxStates(QListWidget& CheckListBox, bool AState);

// Remembers every key and value of the editor.
void SaveValueListValues(const TValueListEditor& ValueListEditor);
// Gives each key of the editor that was remembered (ignoring case) its
// remembered value; other keys keep theirs.
void RestoreValueListValues(TValueListEditor& ValueListEditor);
