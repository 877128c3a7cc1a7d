#pragma once

#include "foundation/core/Exceptions.h"
#include "foundation/core/TObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

// Misuse of a PlatformStringList: an index out of bounds ("List index out of
// bounds (5)"), a refused duplicate ("String list does not allow duplicates")
// or a positional change to a sorted list ("Operation not allowed on sorted list").
class EStringListError : public Exception
{
public:
    using Exception::Exception;
};

// What Add does with a text already in a sorted list.
enum TDuplicates { dupIgnore, dupAccept, dupError };

// The platform's string list: lines of text, each with an object slot.
//
// - The object slots are never owned: the list stores and hands back what it
//   is given. A slot may also hold a small integer (IntegerObjects), as the
//   original's lists did; such a slot must never be freed by its user.
// - Sorted keeps the lines in order of CompareStrings and inserts each new
//   line at its place; Duplicates applies to sorted lists only (an unsorted
//   list takes every line), and Insert or SetStrings on a sorted list raise.
// - CaseSensitive (off by default) chooses the comparison of every search,
//   sort and name lookup. Off: texts are compared with Unicode case folding.
//   On: texts are equal only when identical, and sort with the folded order
//   first and lower case before upper case between texts that differ only in case.
// - Name=value lines: the name is the text before the first "=".
class PlatformStringList : public TObject
{
public:
    using CompareFunction = std::function<int(const PlatformStringList& list, int index1, int index2)>;

    PlatformStringList() = default;
    explicit PlatformStringList(const QStringList& lines);

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }

    const QString& Strings(int index) const;
    const QString& operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const QString& text);
    TObject* Objects(int index) const;
    void SetObjects(int index, TObject* object);
    // The object slot read or written as an integer.
    intptr_t IntegerObjects(int index) const;
    void SetIntegerObjects(int index, intptr_t value);

    // Appends (or, when sorted, inserts at its place) and returns the index of
    // the line; a duplicate in a sorted list that ignores duplicates gives the
    // index of the line already there.
    int Add(const QString& text);
    int AddObject(const QString& text, TObject* object);
    void AddStrings(const PlatformStringList& other);
    void AddStrings(const QStringList& lines);
    void Insert(int index, const QString& text);
    void InsertObject(int index, const QString& text, TObject* object);
    void Delete(int index);
    void Clear();
    void Exchange(int index1, int index2);
    void Move(int currentIndex, int newIndex);
    // Replaces the lines, objects and rules by those of other.
    void Assign(const PlatformStringList& other);

    int IndexOf(const QString& text) const;
    int IndexOfObject(const TObject* object) const;
    // Binary search of a sorted list: true when found; index is the line
    // found, or the place where text would be inserted.
    bool Find(const QString& text, int& index) const;

    // Sorts an unsorted list (a sorted list is already in order).
    void Sort();
    void CustomSort(const CompareFunction& compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool caseSensitive);
    // The comparison the list's rules give: < 0, 0 or > 0.
    int CompareStrings(const QString& a, const QString& b) const;

    // --- Name=value lines ---------------------------------------------------
    // The name of a line: the text before the first "=", empty without one.
    QString Names(int index) const;
    // The text after the first "=" of a line, empty without one.
    QString ValueFromIndex(int index) const;
    // The index of the first line with that name, -1 when none.
    int IndexOfName(const QString& name) const;
    // The value of the first line with that name, empty when none.
    QString Values(const QString& name) const;
    // A non-empty value replaces the line of that name or adds one; an empty
    // value deletes it. A sorted list keeps the changed line at its place.
    void SetValues(const QString& name, const QString& value);

    // --- Whole-list texts -------------------------------------------------
    // The lines joined by ","; a line holding a blank, a control character,
    // a comma or a double quote is written in double quotes with its quotes
    // doubled; a list of one empty line gives "".
    QString CommaText() const;
    // Replaces the lines by the items of a comma text: items are separated
    // by commas and, outside quotes, by blanks and control characters; a
    // quoted item runs to its closing quote, a doubled quote giving one; an
    // empty item between two commas or after a final comma is kept.
    void SetCommaText(const QString& text);
    // The lines each followed by CR LF.
    QString Text() const;
    // Replaces the lines by those of text, split at CR LF, CR or LF.
    void SetText(const QString& text);

    QStringList ToStringList() const;
    // Same lines, compared exactly and in order (objects are not compared).
    bool Equals(const PlatformStringList& other) const;

private:
    struct Item
    {
        QString text;
        TObject* object = nullptr;
    };

    void CheckIndex(int index) const;
    void InsertItem(int index, const QString& text, TObject* object);
    void SortItems(const std::function<bool(const Item&, const Item&)>& less);

    std::vector<Item> FItems;
    bool FSorted = false;
    TDuplicates FDuplicates = dupIgnore;
    bool FCaseSensitive = false;
};
