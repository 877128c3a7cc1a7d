#pragma once

#include "foundation/core/ListNotification.h"
#include "foundation/core/PlatformStringList.h"
#include "foundation/core/TObject.h"
#include "foundation/core/VaskNotifier.h"

#include <QFlags>
#include <QString>

#include <memory>

class TVaskAccessListObject;

// Frees the object in every line's slot (nothing for an empty slot) and
// empties the slot; the lines stay.
void FreeStringsObjects(PlatformStringList& strings);

// Observable lists of text lines with an object slot per line, for
// name=value lists (supplemental information), ticked lists (jobs) and plain
// lists of names.
//
// - Name=value lines: every "=" inside a name or a value is stored as
//   "&#61;", so the first "=" of a line always separates the name from the
//   value; reading a name or a value turns "&#61;" back into "=".
// - The object slots are not owned unless FreeObjects is set. A slot may hold
//   a Boolean (0 or 1) or an integer instead of an object; such a list must
//   never own its slots.
// - Clients are called, in registration order, as soon as each change is
//   made, even inside BeginUpdates/EndUpdates; the EndUpdates that closes
//   the outermost bracket sends one extra lntBatch.
// - A list that belongs to an item (ParentAccessListObject) makes every
//   change one edit of that item: the item's edit opens before the change and
//   ends after it, and only then are the list's own clients told.

enum TVaskStringListSearchOption { sllCaseInsensitive = 0x1, sllPartialKey = 0x2 };
Q_DECLARE_FLAGS(TVaskStringListSearchOptions, TVaskStringListSearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVaskStringListSearchOptions)

// Escapes and unescapes the "=" of a name or a value of a name=value line.
QString EscapeNameValuePart(const QString& text);
QString UnescapeNameValuePart(const QString& text);

// The lines (the platform's string list), the ownership flag and the item the
// list belongs to. Frees the owned objects with it.
class TVaskStringListBase : public TObject
{
public:
    TVaskStringListBase() = default;
    TVaskStringListBase(const TVaskStringListBase&) = delete;
    TVaskStringListBase& operator=(const TVaskStringListBase&) = delete;
    ~TVaskStringListBase() override;

    PlatformStringList RecordList;
    bool FFreeObjects = false;
    TVaskAccessListObject* FParentAccessListObject = nullptr;
};

// Read-only view of a string list.
class TVaskStringListReadOnly : public TObject
{
public:
    explicit TVaskStringListReadOnly(TVaskStringListBase* baselist)
        : FBase(baselist)
    { }
    TVaskStringListReadOnly(const TVaskStringListReadOnly&) = delete;
    TVaskStringListReadOnly& operator=(const TVaskStringListReadOnly&) = delete;

    int Count() const { return Lines().Count(); }
    bool FreeObjects() const { return FBase->FFreeObjects; }
    TVaskAccessListObject* ParentAccessListObject() const { return FBase->FParentAccessListObject; }
    TDuplicates Duplicates() const { return Lines().Duplicates(); }
    bool Sorted() const { return Lines().Sorted(); }
    bool CaseSensitive() const { return Lines().CaseSensitive(); }

    QString getByIndex(int Index) const { return Lines().Strings(Index); }
    TObject* getObject(int Index) const { return Lines().Objects(Index); }
    // True when the slot holds anything (Booleans are stored as 0 and 1).
    bool getBoolObject(int index) const { return Lines().Objects(index) != nullptr; }
    int getIntegerObject(int index) const;

    // The text before / after the first "=" of the line, unescaped; empty
    // when the line has none.
    QString getName(int index) const;
    QString getValue(int index) const;
    // The value of the first line with that name (names compared by the
    // list's rule: without regard to case unless CaseSensitive); empty when none.
    QString getValueByName(const QString& name) const;
    // The position of the first line with that name; -1 when none.
    virtual int IndexOfName(const QString& Name) const;

    // All lines joined by ", ", without quoting.
    QString CommaText() const;
    // Same count, same texts (letter case significant) and identical slots.
    bool EqualTo(const TVaskStringListReadOnly& s) const;
    // The first position >= StartIndex whose line equals s: compared in lower
    // case (A to Z only) with sllCaseInsensitive, and only over the first
    // Length(s) characters of each line with sllPartialKey. -1 when none.
    int IndexOf(const QString& s, int StartIndex = 0, TVaskStringListSearchOptions SearchOptions = {}) const;

    const PlatformStringList& Lines() const { return FBase->RecordList; }

protected:
    TVaskStringListBase* FBase;
};

// Editable string list with its own clients.
class TVaskStringList : public TVaskStringListReadOnly, public INotifier
{
public:
    using TVaskStringListReadOnly::TVaskStringListReadOnly;

    void RegisterClient(const TListNotificationFunction& v) override { FNotifiers.RegisterClient(v); }
    // Raises EVaskListException "<class>.UnregisterClient: This client is not
    // in the list" when v is not registered.
    void UnRegisterClient(const TListNotificationFunction& v) override;
    // Only count: the changes inside are reported one by one all the same,
    // and closing the outermost bracket sends one more lntBatch.
    void BeginUpdates() override;
    void EndUpdates() override;

    // Append (a sorted list puts the line at its place); lntAdd. An owning
    // list frees an object whose line the list refused.
    int Add(const QString& s);
    int AddObject(const QString& s, TObject* o);
    // Adds the line name=value, escaping both.
    int AddnameValuePair(const QString& n, const QString& v);
    void Insert(int index, const QString& s);
    void InsertObject(int index, const QString& s, TObject* o);
    // Frees the slot's object when owning; lntEdit.
    void Delete(int index);
    // Only when not empty; lntBatch.
    void Clear();

    // Only when the line differs (letter case significant); lntEdit.
    void setByIndex(int Index, const QString& s);
    // Only when o differs from the slot: frees the old object when owning;
    // lntEdit.
    void setObject(int Index, TObject* o);
    // Only when different; clients receive lntEdit twice. The list must not
    // own its objects.
    void setBoolObject(int Index, bool b);
    void setIntegerObject(int index, int i);
    // A non-empty value makes the line name=value (escaped), an empty one
    // deletes the line; lntEdit.
    void setValue(int index, const QString& v);
    // setValue on the line of that name; a name not in the list gets a new
    // line name=value.
    void setValueByName(const QString& name, const QString& v);

    // Set the list's rule; lntEdit.
    void SetDuplicates(TDuplicates value);
    void SetCaseSensitive(bool value);
    // Only when different (switching on sorts at once); lntBatch.
    void SetSorted(bool value);
    // Only when the list's own comma text differs: replaces the lines by the
    // items of text (the platform's comma-text rule); lntBatch.
    void SetCommaText(const QString& text);

    // Sort by text, or by the integers in the slots: SortIntegersDesc puts the
    // largest first and equal integers by text without regard to case (A to
    // Z); SortIntegersAsc is its exact reverse. A sorted list keeps its own
    // order. lntBatch.
    void Sort();
    void SortIntegersDesc();
    void SortIntegersAsc();

    // Replaces the lines by list's lines and slots in one edit of the owning
    // item (each step notifies as usual), then one more lntBatch.
    void Copy(const TVaskStringListReadOnly& list);
    // Clear, AddObject of every line with its object, then stops owning: the
    // objects stay the source's.
    void Copy(const PlatformStringList& list);
    // Clears list and adds every line with its object; no notification.
    void CopyTo(PlatformStringList& list) const;

    // Refused (plain Exception "TVaskStringList.setFreeObjects: Cannot own
    // objects if used within a TVaskAccesListObject.") while a parent item is
    // set; no notification.
    void SetFreeObjects(bool value);
    // Refused with the same message while the list owns its objects.
    void SetParentAccessListObject(TVaskAccessListObject* item);

private:
    class TChange;
    void NotifyClients(TListNotificationType lnt) { FNotifiers.NotifyClients(lnt); }
    void CheckSlotsNotOwned(const char* operation) const;
    int AddLine(const QString& s, TObject* o);

    TNotifier FNotifiers;
    int FUpdateCount = 0;
};

// Owns a string list's base and both views (Locked: the read-only view,
// Editable: the list).
class TVaskStringListContainer : public TObject
{
public:
    TVaskStringListContainer();
    TVaskStringListContainer(const TVaskStringListContainer&) = delete;
    TVaskStringListContainer& operator=(const TVaskStringListContainer&) = delete;
    ~TVaskStringListContainer() override;

    int Count() const { return FReadOnly->Count(); }
    const TVaskStringListReadOnly& Locked() const { return *FReadOnly; }
    TVaskStringList& Editable() const { return *FEditable; }

    void RegisterClient(const TListNotificationFunction& notifier) { FEditable->RegisterClient(notifier); }
    // Raises EVaskListException "<container class>.UnregisterClient: This
    // client is not in the list" when it is not registered.
    void UnregisterClient(const TListNotificationFunction& notifier);

private:
    std::unique_ptr<TVaskStringListBase> FBase;
    std::unique_ptr<TVaskStringListReadOnly> FReadOnly;
    std::unique_ptr<TVaskStringList> FEditable;
};
