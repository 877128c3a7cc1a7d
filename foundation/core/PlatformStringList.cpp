/*
 * Keeps lines of text with their object slots in one vector, optionally in sorted order, and
 * converts them to and from comma text, line text and name=value pairs. Additions run through
 * AddObject, which asks Find for the place in a sorted list and leaves the storing to InsertItem.
 * Find relies on the vector being ordered by CompareStrings, so a change of the sorting or case
 * rule sorts it again. The parsers clear the list and then call Add, so the sorting and duplicate
 * rules also apply to parsed items.
 */
#include "foundation/core/PlatformStringList.h"

#include "foundation/core/PlatformText.h"

#include <algorithm>
#include <numeric>

namespace {

QString IndexErrorText(int index)
{
    return QStringLiteral("List index out of bounds (%1)").arg(index);
}

const QString SortedListError = QStringLiteral("Operation not allowed on sorted list");

// Characters up to a blank end an unquoted comma-text item.
bool IsBlankOrControl(QChar c)
{
    // NUL is left out; SetCommaText cuts its text at the first NUL before it calls this.
    return c.unicode() >= 1 && c.unicode() <= 0x20;
}

} // namespace

PlatformStringList::PlatformStringList(const QStringList& lines)
{
    // The list is still unsorted here, so every line is kept in the given order, duplicates
    // included.
    AddStrings(lines);
}

void PlatformStringList::CheckIndex(int index) const
{
    // Negative indexes must be caught before the callers cast to size_t, where -1 would become a
    // huge position.
    if (index < 0 || index >= Count())
        throw EStringListError(IndexErrorText(index));
}

// The reference points into the vector, so it holds only until the lines are next changed.
const QString& PlatformStringList::Strings(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].text;
}

void PlatformStringList::SetStrings(int index, const QString& text)
{
    // Tested before the index, so a sorted list raises this error even for a bad index.
    if (FSorted)
        throw EStringListError(SortedListError);
    CheckIndex(index);
    FItems[static_cast<size_t>(index)].text = text;
}

TObject* PlatformStringList::Objects(int index) const
{
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)].object;
}

// Allowed on a sorted list too, since the slots play no part in the order.
void PlatformStringList::SetObjects(int index, TObject* object)
{
    CheckIndex(index);
    FItems[static_cast<size_t>(index)].object = object;
}

intptr_t PlatformStringList::IntegerObjects(int index) const
{
    return reinterpret_cast<intptr_t>(Objects(index));
}

void PlatformStringList::SetIntegerObjects(int index, intptr_t value)
{
    SetObjects(index, reinterpret_cast<TObject*>(value));
}

int PlatformStringList::Add(const QString& text)
{
    return AddObject(text, nullptr);
}

int PlatformStringList::AddObject(const QString& text, TObject* object)
{
    // Count() is the place for appending. In a sorted list Find overwrites it: adding "b" to {"a",
    // "c"} gives 1.
    int index = Count();
    if (FSorted && Find(text, index)) {
        // An ignored duplicate also drops the object passed in; the slot of the line already there
        // is unchanged. With dupAccept the new line goes in front of its equals, because Find
        // gives the first of them.
        if (FDuplicates == dupIgnore)
            return index;
        if (FDuplicates == dupError)
            throw EStringListError(QStringLiteral("String list does not allow duplicates"));
    }
    InsertItem(index, text, object);
    return index;
}

void PlatformStringList::AddStrings(const PlatformStringList& other)
{
    // Copy first: other may be this list.
    const std::vector<Item> items = other.FItems;
    for (const Item& item : items)
        AddObject(item.text, item.object);
}

void PlatformStringList::AddStrings(const QStringList& lines)
{
    for (const QString& line : lines)
        Add(line);
}

void PlatformStringList::Insert(int index, const QString& text)
{
    InsertObject(index, text, nullptr);
}

void PlatformStringList::InsertObject(int index, const QString& text, TObject* object)
{
    if (FSorted)
        throw EStringListError(SortedListError);
    // An index equal to Count() is valid and appends.
    if (index < 0 || index > Count())
        throw EStringListError(IndexErrorText(index));
    InsertItem(index, text, object);
}

// Checks neither bounds nor order; the callers must have settled the index.
void PlatformStringList::InsertItem(int index, const QString& text, TObject* object)
{
    FItems.insert(FItems.begin() + index, Item{text, object});
}

void PlatformStringList::Delete(int index)
{
    CheckIndex(index);
    // Removing a line cannot disturb the order, so sorted lists allow it. The object in the slot
    // is not freed.
    FItems.erase(FItems.begin() + index);
}

void PlatformStringList::Clear()
{
    FItems.clear();
}

void PlatformStringList::Exchange(int index1, int index2)
{
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(FItems[static_cast<size_t>(index1)], FItems[static_cast<size_t>(index2)]);
}

void PlatformStringList::Move(int currentIndex, int newIndex)
{
    if (currentIndex == newIndex)
        return;
    CheckIndex(currentIndex);
    // Copied because Delete destroys the stored line. In an unsorted list newIndex counts
    // positions after the removal: moving 0 to 2 in {a, b, c} gives {b, c, a}.
    const Item item = FItems[static_cast<size_t>(currentIndex)];
    Delete(currentIndex);
    InsertObject(newIndex, item.text, item.object);
}

void PlatformStringList::Assign(const PlatformStringList& other)
{
    // The memberwise copy brings the sorted flag and the case rule along with the items, so a
    // sorted source needs no new sort.
    if (this != &other)
        *this = other;
}

int PlatformStringList::IndexOf(const QString& text) const
{
    // Both paths give the first of several equal lines; the sorted one needs only a binary search.
    if (FSorted) {
        int index = 0;
        return Find(text, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(FItems[static_cast<size_t>(i)].text, text) == 0)
            return i;
    return -1;
}

int PlatformStringList::IndexOfObject(const TObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].object == object)
            return i;
    return -1;
}

bool PlatformStringList::Find(const QString& text, int& index) const
{
    // The first line not ordered before text.
    const auto it = std::lower_bound(FItems.begin(), FItems.end(), text,
        [this](const Item& item, const QString& key) { return CompareStrings(item.text, key) < 0; });
    // Set whether or not the text is found. In {"a", "c", "c"}, "c" gives 1 and true, "b" gives 1
    // and false, and "d" gives 3 and false.
    index = static_cast<int>(it - FItems.begin());
    return it != FItems.end() && CompareStrings(it->text, text) == 0;
}

void PlatformStringList::SortItems(const std::function<bool(const Item&, const Item&)>& less)
{
    // Stable, so lines that compare equal, such as "B" and "b" without case sensitivity, keep
    // their relative order.
    std::stable_sort(FItems.begin(), FItems.end(), less);
}

// Orders the lines once without setting FSorted, so later additions are appended again.
void PlatformStringList::Sort()
{
    if (FSorted)
        return;
    SortItems([this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
}

void PlatformStringList::CustomSort(const CompareFunction& compare)
{
    if (FSorted || Count() < 2)
        return;
    // Positions are sorted instead of items because compare reads the lines through the list
    // itself, which must stay unchanged until the sort ends. The function must order consistently,
    // as std::stable_sort requires.
    std::vector<int> order(FItems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return compare(*this, a, b) < 0; });
    std::vector<Item> sorted;
    sorted.reserve(FItems.size());
    for (int i : order)
        sorted.push_back(FItems[static_cast<size_t>(i)]);
    FItems = std::move(sorted);
}

void PlatformStringList::SetSorted(bool sorted)
{
    if (FSorted == sorted)
        return;
    // The lines must be in order before the flag lets Find search them. Duplicates already present
    // stay, whatever FDuplicates says.
    if (sorted)
        SortItems([this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
    FSorted = sorted;
}

void PlatformStringList::SetCaseSensitive(bool caseSensitive)
{
    if (FCaseSensitive == caseSensitive)
        return;
    FCaseSensitive = caseSensitive;
    // The old order may not fit the new rule: "B", "b" are equal without case sensitivity, but
    // with it "b" comes first, and a binary search would miss lines.
    if (FSorted)
        SortItems([this](const Item& a, const Item& b) { return CompareStrings(a.text, b.text) < 0; });
}

int PlatformStringList::CompareStrings(const QString& a, const QString& b) const
{
    // Case only breaks ties: "a" against "B" is settled here, while "a" against "A" folds to 0 and
    // goes on to the reversed ordinal comparison, giving -1.
    const int folded = AnsiCompareText(a, b);
    if (!FCaseSensitive || folded != 0)
        return folded;
    // Same letters in another case: lower case first, as the system's collation puts it.
    return -CompareStr(a, b);
}

QString PlatformStringList::Names(int index) const
{
    const QString& line = Strings(index);
    const qsizetype separator = line.indexOf(u'=');
    // Only the first "=" divides the line: "a=b=c" has the name "a" and the value "b=c".
    return separator < 0 ? QString() : line.left(separator);
}

QString PlatformStringList::ValueFromIndex(int index) const
{
    const QString& line = Strings(index);
    const qsizetype separator = line.indexOf(u'=');
    return separator < 0 ? QString() : line.mid(separator + 1);
}

int PlatformStringList::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& line = FItems[static_cast<size_t>(i)].text;
        const qsizetype separator = line.indexOf(u'=');
        // Lines without "=" are passed over, so an empty name matches only lines that begin with
        // "=".
        if (separator >= 0 && CompareStrings(line.left(separator), name) == 0)
            return i;
    }
    return -1;
}

QString PlatformStringList::Values(const QString& name) const
{
    const int index = IndexOfName(name);
    // A missing name and a line such as "a=" both give an empty text; IndexOfName tells them
    // apart.
    return index < 0 ? QString() : ValueFromIndex(index);
}

void PlatformStringList::SetValues(const QString& name, const QString& value)
{
    const int index = IndexOfName(name);
    if (value.isEmpty()) {
        if (index >= 0)
            Delete(index);
        return;
    }
    const QString line = name + u'=' + value;
    if (index < 0) {
        Add(line);
    } else if (FSorted) {
        // The new value can change the line's place: setting k to 3 in {"k=1", "k=2"} gives
        // {"k=2", "k=3"}. The object is saved first because Delete discards its slot.
        TObject* object = FItems[static_cast<size_t>(index)].object;
        Delete(index);
        AddObject(line, object);
    } else {
        FItems[static_cast<size_t>(index)].text = line;
    }
}

QString PlatformStringList::CommaText() const
{
    // Without the quotes the result would be empty, which SetCommaText reads as no lines at all.
    if (Count() == 1 && FItems.front().text.isEmpty())
        return QStringLiteral("\"\"");
    QString result;
    for (size_t i = 0; i < FItems.size(); ++i) {
        const QString& line = FItems[i].text;
        // As the original scanned a zero-terminated text, a NUL ends the search.
        bool quote = false;
        for (QChar c : line) {
            if (c.unicode() == 0)
                break;
            if (c.unicode() <= 0x20 || c == u'"' || c == u',') {
                quote = true;
                break;
            }
        }
        if (i > 0)
            result += u',';
        result += quote ? AnsiQuotedStr(line, u'"') : line;
    }
    return result;
}

void PlatformStringList::SetCommaText(const QString& text)
{
    Clear();
    // The text ends at its first NUL, as a zero-terminated text did.
    const qsizetype nul = text.indexOf(QChar(0));
    const QString value = nul < 0 ? text : text.left(nul);
    const qsizetype end = value.size();
    qsizetype p = 0;
    const auto skipBlanks = [&] {
        while (p < end && IsBlankOrControl(value.at(p)))
            ++p;
    };
    skipBlanks();
    // Each pass reads one item and at most one comma. The text a "b, c",,d gives four items: a,
    // then b, c as one, then an empty one, then d.
    while (p < end) {
        QString item;
        if (value.at(p) == u'"') {
            ++p;
            while (p < end) {
                if (value.at(p) == u'"') {
                    // A doubled quote stands for one and the item goes on; a single quote closes
                    // it. An unclosed item runs to the end of the text.
                    if (p + 1 < end && value.at(p + 1) == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += value.at(p++);
            }
        } else {
            const qsizetype start = p;
            while (p < end && value.at(p).unicode() > 0x20 && value.at(p) != u',')
                ++p;
            item = value.mid(start, p - start);
        }
        Add(item);
        skipBlanks();
        if (p < end && value.at(p) == u',') {
            // The loop ends after a final comma, so its empty item is added here: "a," gives two
            // items.
            if (p + 1 == end)
                Add(QString());
            ++p;
            skipBlanks();
        }
    }
}

QString PlatformStringList::Text() const
{
    QString result;
    for (const Item& item : FItems) {
        result += item.text;
        result += QStringLiteral("\r\n");
    }
    return result;
}

void PlatformStringList::SetText(const QString& text)
{
    Clear();
    qsizetype start = 0;
    qsizetype p = 0;
    const qsizetype end = text.size();
    while (p < end) {
        const QChar c = text.at(p);
        if (c == u'\r' || c == u'\n') {
            Add(text.mid(start, p - start));
            // Steps over the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == u'\r' && p + 1 < end && text.at(p + 1) == u'\n')
                ++p;
            start = ++p;
        } else {
            ++p;
        }
    }
    // Only a last line without a line break is left over. Text ending in a break adds nothing
    // more, so "a\r\n" gives one line.
    if (start < end)
        Add(text.mid(start));
}

QStringList PlatformStringList::ToStringList() const
{
    QStringList result;
    result.reserve(Count());
    for (const Item& item : FItems)
        result.append(item.text);
    return result;
}

bool PlatformStringList::Equals(const PlatformStringList& other) const
{
    if (Count() != other.Count())
        return false;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].text != other.FItems[i].text)
            return false;
    return true;
}
