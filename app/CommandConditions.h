#pragma once

class IMainWindow;
class TSpirometryRecordReadOnly;
class TVaskMDIChild;

// What the main window's commands decide their visibility and enabled state
// from, read once per update pass from flags only (nothing is analysed).
struct TCommandConditions
{
    // The current record, or none.
    const TSpirometryRecordReadOnly* record = nullptr;
    // The active child window, or none.
    TVaskMDIChild* activeChild = nullptr;
    bool current = false;
    // There is a current record and it is not read-only.
    bool editable = false;
    // More than one record is open.
    bool several = false;
    // Some open record is not read-only.
    bool anyEditable = false;
    // The last log-on to the record server succeeded.
    bool loggedOn = false;
    // The advanced and research user-interface modes.
    bool advanced = false;
    bool research = false;
    bool eprInUse = false;
    // The active child window prints.
    bool printable = false;
    bool child = false;
};

TCommandConditions CommandConditionsOf(const IMainWindow& form);
