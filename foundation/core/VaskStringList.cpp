/*
 * Keeps lines of text, each with an object slot, and tells registered clients when they change. A
 * read-only view and an editable list work on one shared TVaskStringListBase, so an edit shows in
 * the view at once. Editing methods open a TChange, alter the platform list and then call Done,
 * which commits the item's edit before notifying. Owning the slots and belonging to an item
 * exclude each other, and the setters of both check this.
 */
#include "foundation/core/VaskStringList.h"

#include "foundation/core/PlatformText.h"
#include "foundation/core/VaskListExceptions.h"
#include "foundation/core/VaskListObjects.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

const QString EscapedEquals = QStringLiteral("&#61;");

const QString OwnershipRefused = QStringLiteral(
    "TVaskStringList.setFreeObjects: Cannot own objects if used within a TVaskAccesListObject.");

// A Boolean or an integer kept in an object slot.
TObject* SlotHolding(int value)
{
    // Going through intptr_t keeps the sign, so a stored -1 reads back as -1 in getIntegerObject.
    // 0 becomes a null pointer and cannot be told from an empty slot.
    return reinterpret_cast<TObject*>(static_cast<intptr_t>(value));
}

} // namespace

void FreeStringsObjects(PlatformStringList& strings)
{
    for (int i = 0; i < strings.Count(); ++i) {
        TObject* o = strings.Objects(i);
        // The slot is emptied before the delete, so a destructor that looks at the list finds no
        // dead pointer. An object may sit in one slot only, or it would be deleted twice.
        strings.SetObjects(i, nullptr);
        delete o;
    }
}

QString EscapeNameValuePart(const QString& text)
{
    QString escaped = text;
    return escaped.replace(u'=', EscapedEquals);
}

QString UnescapeNameValuePart(const QString& text)
{
    QString unescaped = text;
    return unescaped.replace(EscapedEquals, QStringLiteral("="));
}

TVaskStringListBase::~TVaskStringListBase()
{
    if (FFreeObjects)
        FreeStringsObjects(RecordList);
}

// ---------------------------------------------------------------- read-only view

int TVaskStringListReadOnly::getIntegerObject(int index) const
{
    return static_cast<int>(Lines().IntegerObjects(index));
}

QString TVaskStringListReadOnly::getName(int index) const
{
    return UnescapeNameValuePart(Lines().Names(index));
}

QString TVaskStringListReadOnly::getValue(int index) const
{
    return UnescapeNameValuePart(Lines().ValueFromIndex(index));
}

QString TVaskStringListReadOnly::getValueByName(const QString& name) const
{
    // Stored names are escaped, so the wanted name must be too: "a=b" is looked up as "a&#61;b".
    return UnescapeNameValuePart(Lines().Values(EscapeNameValuePart(name)));
}

int TVaskStringListReadOnly::IndexOfName(const QString& Name) const
{
    return Lines().IndexOfName(EscapeNameValuePart(Name));
}

// A line containing a comma cannot be told from two lines here. SetCommaText compares with the
// platform's comma text, not with this one.
QString TVaskStringListReadOnly::CommaText() const
{
    return Lines().ToStringList().join(QStringLiteral(", "));
}

bool TVaskStringListReadOnly::EqualTo(const TVaskStringListReadOnly& s) const
{
    if (Count() != s.Count())
        return false;
    for (int i = 0; i < Count(); ++i) {
        if (Lines().Strings(i) != s.Lines().Strings(i) || Lines().Objects(i) != s.Lines().Objects(i))
            return false;
    }
    return true;
}

// A negative StartIndex counts as 0, and one past the end gives -1. With both options, "AB" finds
// "abc": the key becomes "ab" and the line is cut to "ab". A line shorter than the key stays whole
// and cannot match; an empty key with sllPartialKey matches the first line examined.
int TVaskStringListReadOnly::IndexOf(
    const QString& s, int StartIndex, TVaskStringListSearchOptions SearchOptions) const
{
    const bool caseInsensitive = SearchOptions.testFlag(sllCaseInsensitive);
    const bool partialKey = SearchOptions.testFlag(sllPartialKey);
    const QString key = caseInsensitive ? LowerCase(s) : s;
    for (int i = std::max(StartIndex, 0); i < Count(); ++i) {
        QString line = caseInsensitive ? LowerCase(Lines().Strings(i)) : Lines().Strings(i);
        if (partialKey)
            line.truncate(key.size());
        if (line == key)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- editable list

// One change of the list: an edit of the owning item (when there is one)
// around it, then the list's own clients.
class TVaskStringList::TChange
{
public:
    // The item's edit opens here, before the caller touches the lines. If the change throws, Done
    // is not reached, so nothing is committed or notified by it. Methods that call each other nest
    // their changes, each with its own guard.
    explicit TChange(TVaskStringList& list)
        : FList(list)
    {
        if (TVaskAccessListObject* parent = list.ParentAccessListObject())
            FEdit.emplace(*parent);
    }

    void Done(TListNotificationType lnt)
    {
        if (FEdit)
            FEdit->Commit();
        FList.NotifyClients(lnt);
    }

private:
    TVaskStringList& FList;
    std::optional<TVaskEditGuard> FEdit;
};

void TVaskStringList::UnRegisterClient(const TListNotificationFunction& v)
{
    try {
        FNotifiers.UnRegisterClient(v);
    } catch (const EVaskListException&) {
        throw EVaskListException(
            ClassName() + QStringLiteral(".UnregisterClient: This client is not in the list"));
    }
}

void TVaskStringList::BeginUpdates()
{
    ++FUpdateCount;
}

void TVaskStringList::EndUpdates()
{
    // Checked before the decrement, so the count cannot go negative. With two brackets open, the
    // first call goes from 2 to 1 silently and the second reaches 0 and sends lntBatch.
    if (FUpdateCount == 0)
        throw Exception(
            QStringLiteral("Invalid call to %1.EndUpdates: Update Count is below zero").arg(ClassName()));
    if (--FUpdateCount == 0)
        NotifyClients(lntBatch);
}

// An owning list would later delete a stored 1 as if it were an object's address. The setters call
// this after their equality test, so writing the value already there passes even when the list
// owns.
void TVaskStringList::CheckSlotsNotOwned(const char* operation) const
{
    if (FreeObjects())
        throw EVaskListException(ClassName() + u'.' + QLatin1String(operation)
            + QStringLiteral(": Cannot keep a value in the object slot of a list that owns its objects."));
}

// Adds without opening a change or notifying, which is left to the caller. An owning list takes o
// over on entry: it is deleted when the add throws and when an ignored duplicate leaves another
// object in the slot. The returned index is then that of the existing line. An o already in that
// slot is kept.
int TVaskStringList::AddLine(const QString& s, TObject* o)
{
    int index = 0;
    try {
        index = FBase->RecordList.AddObject(s, o);
    } catch (...) {
        if (FreeObjects())
            delete o;
        throw;
    }
    // A sorted list that ignores duplicates keeps the line already there.
    if (FreeObjects() && o && Lines().Objects(index) != o)
        delete o;
    return index;
}

int TVaskStringList::Add(const QString& s)
{
    return AddObject(s, nullptr);
}

int TVaskStringList::AddObject(const QString& s, TObject* o)
{
    TChange change(*this);
    const int index = AddLine(s, o);
    change.Done(lntAdd);
    return index;
}

int TVaskStringList::AddnameValuePair(const QString& n, const QString& v)
{
    return Add(EscapeNameValuePart(n) + u'=' + EscapeNameValuePart(v));
}

void TVaskStringList::Insert(int index, const QString& s)
{
    InsertObject(index, s, nullptr);
}

void TVaskStringList::InsertObject(int index, const QString& s, TObject* o)
{
    TChange change(*this);
    try {
        FBase->RecordList.InsertObject(index, s, o);
    } catch (...) {
        if (FreeObjects())
            delete o;
        throw;
    }
    change.Done(lntInsert);
}

void TVaskStringList::Delete(int index)
{
    TChange change(*this);
    // Read first, because the slot goes with the line. The object is deleted only once the list no
    // longer refers to it.
    TObject* o = Lines().Objects(index);
    FBase->RecordList.Delete(index);
    if (FreeObjects())
        delete o;
    change.Done(lntEdit);
}

void TVaskStringList::Clear()
{
    if (Count() == 0)
        return;
    TChange change(*this);
    if (FreeObjects())
        FreeStringsObjects(FBase->RecordList);
    FBase->RecordList.Clear();
    change.Done(lntBatch);
}

void TVaskStringList::setByIndex(int Index, const QString& s)
{
    if (getByIndex(Index) == s)
        return;
    TChange change(*this);
    FBase->RecordList.SetStrings(Index, s);
    change.Done(lntEdit);
}

void TVaskStringList::setObject(int Index, TObject* o)
{
    TObject* old = getObject(Index);
    if (old == o)
        return;
    TChange change(*this);
    FBase->RecordList.SetObjects(Index, o);
    if (FreeObjects())
        delete old;
    change.Done(lntEdit);
}

void TVaskStringList::setBoolObject(int Index, bool b)
{
    // Anything but null reads as true, so setting true on a slot holding 5 leaves the 5.
    if (getBoolObject(Index) == b)
        return;
    CheckSlotsNotOwned("setBoolObject");
    TChange change(*this);
    // setObject makes a nested change and sends the first lntEdit; Done below sends the second.
    setObject(Index, SlotHolding(b ? 1 : 0));
    change.Done(lntEdit);
}

void TVaskStringList::setIntegerObject(int index, int i)
{
    if (getIntegerObject(index) == i)
        return;
    CheckSlotsNotOwned("setIntegerObject");
    TChange change(*this);
    setObject(index, SlotHolding(i));
    change.Done(lntEdit);
}

void TVaskStringList::setValue(int index, const QString& v)
{
    TChange change(*this);
    const QString value = EscapeNameValuePart(v);
    // setValueByName passes -1 for an unknown name with an empty value. No line is touched then,
    // but lntEdit is still sent.
    if (!value.isEmpty()) {
        FBase->RecordList.SetStrings(index, Lines().Names(index) + u'=' + value);
    } else if (index >= 0) {
        TObject* o = Lines().Objects(index);
        FBase->RecordList.Delete(index);
        if (FreeObjects())
            delete o;
    }
    change.Done(lntEdit);
}

void TVaskStringList::setValueByName(const QString& name, const QString& v)
{
    const int index = IndexOfName(name);
    if (index >= 0 || v.isEmpty()) {
        setValue(index, v);
        return;
    }
    TChange change(*this);
    // AddLine rather than AddnameValuePair, which would open a second change and send lntAdd
    // twice.
    AddLine(EscapeNameValuePart(name) + u'=' + EscapeNameValuePart(v), nullptr);
    change.Done(lntAdd);
}

void TVaskStringList::SetDuplicates(TDuplicates value)
{
    TChange change(*this);
    FBase->RecordList.SetDuplicates(value);
    change.Done(lntEdit);
}

void TVaskStringList::SetCaseSensitive(bool value)
{
    TChange change(*this);
    FBase->RecordList.SetCaseSensitive(value);
    change.Done(lntEdit);
}

void TVaskStringList::SetSorted(bool value)
{
    if (value == Sorted())
        return;
    TChange change(*this);
    FBase->RecordList.SetSorted(value);
    change.Done(lntBatch);
}

void TVaskStringList::SetCommaText(const QString& text)
{
    if (Lines().CommaText() == text)
        return;
    TChange change(*this);
    if (FreeObjects())
        FreeStringsObjects(FBase->RecordList);
    FBase->RecordList.SetCommaText(text);
    change.Done(lntBatch);
}

void TVaskStringList::Sort()
{
    TChange change(*this);
    FBase->RecordList.Sort();
    change.Done(lntBatch);
}

namespace {

// Largest integer first; equal integers by text, A to Z without regard to case.
int CompareIntegersDesc(const PlatformStringList& list, int index1, int index2)
{
    // Compared at full slot width and without subtracting, so extreme values cannot overflow. A
    // negative result puts index1 first: 5 against 3 gives -1.
    const intptr_t a = list.IntegerObjects(index1);
    const intptr_t b = list.IntegerObjects(index2);
    if (a != b)
        return a > b ? -1 : 1;
    return CompareText(list.Strings(index1), list.Strings(index2));
}

} // namespace

void TVaskStringList::SortIntegersDesc()
{
    TChange change(*this);
    FBase->RecordList.CustomSort(&CompareIntegersDesc);
    change.Done(lntBatch);
}

void TVaskStringList::SortIntegersAsc()
{
    TChange change(*this);
    FBase->RecordList.CustomSort([](const PlatformStringList& list, int index1, int index2) {
        // Negating reverses the ties as well: slots 3 "a", 3 "b", 1 "c" sort descending as a, b, c
        // and ascending as c, b, a.
        return -CompareIntegersDesc(list, index1, index2);
    });
    change.Done(lntBatch);
}

void TVaskStringList::Copy(const TVaskStringListReadOnly& list)
{
    // A view on the same base shares these lines; without this test, Clear would empty the source
    // before it is read.
    if (&list.Lines() == &Lines())
        return;
    TChange change(*this);
    Copy(list.Lines());
    change.Done(lntBatch);
}

void TVaskStringList::Copy(const PlatformStringList& list)
{
    if (&list == &Lines())
        return;
    // Must come before ownership is switched off, or the objects this list owns would be dropped
    // without being freed.
    Clear();
    // The objects stay the source's: the list stops owning before it takes them.
    FBase->FFreeObjects = false;
    for (int i = 0; i < list.Count(); ++i)
        AddObject(list.Strings(i), list.Objects(i));
}

// Only the pointers are copied, so both lists then refer to the same objects. If this list owns
// them, the target's slots are valid only until it frees them.
void TVaskStringList::CopyTo(PlatformStringList& list) const
{
    list.Clear();
    for (int i = 0; i < Count(); ++i)
        list.AddObject(Lines().Strings(i), Lines().Objects(i));
}

// The slots are not examined, so ownership must not be switched on while they hold integers or
// Booleans. Switching it off is not refused.
void TVaskStringList::SetFreeObjects(bool value)
{
    if (value && ParentAccessListObject())
        throw Exception(OwnershipRefused);
    FBase->FFreeObjects = value;
}

void TVaskStringList::SetParentAccessListObject(TVaskAccessListObject* item)
{
    if (item && FreeObjects())
        throw Exception(OwnershipRefused);
    FBase->FParentAccessListObject = item;
}

// ---------------------------------------------------------------- container

TVaskStringListContainer::TVaskStringListContainer()
    : FBase(std::make_unique<TVaskStringListBase>())
    , FReadOnly(std::make_unique<TVaskStringListReadOnly>(FBase.get()))
    , FEditable(std::make_unique<TVaskStringList>(FBase.get()))
{ }

// Both views hold a plain pointer to the base, so they go first. The constructor likewise needs
// FBase declared ahead of them.
TVaskStringListContainer::~TVaskStringListContainer()
{
    FReadOnly.reset();
    FEditable.reset();
    FBase.reset();
}

void TVaskStringListContainer::UnregisterClient(const TListNotificationFunction& notifier)
{
    try {
        FEditable->UnRegisterClient(notifier);
    } catch (const EVaskListException&) {
        throw EVaskListException(
            ClassName() + QStringLiteral(".UnregisterClient: This client is not in the list"));
    }
}
