#pragma once

class TMainCommands;
class IMainWindow;

// Cut, Copy, Paste and Delete: offered first to the active child window
// (CanEditCopy/EditCopy ...), else to the focused line edit, text edit or
// spin box, enabled by its selection, its read-only state and the clipboard.
// Cut, Copy and Paste start disabled.
void AddStandardEditCommands(TMainCommands& commands, IMainWindow& form);
