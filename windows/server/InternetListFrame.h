#pragma once

#include "foundation/core/DateTime.h"

#include <QString>
#include <QTreeWidgetItem>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QTreeWidget;
class TInternetPersonalDetails;

// A date as the lists show it, "dd/mm/yyyy"; nothing for a date that was
// never set (day 0, or the missing date, 1 January 3000).
QString ListedDate(TDateTime date);

// One row of a patient or record list: its own copy of the identity it shows.
class TInternetListItem : public QTreeWidgetItem
{
public:
    TInternetListItem(const TInternetPersonalDetails& details, const QStringList& texts);
    ~TInternetListItem() override;

    const TInternetPersonalDetails& Details() const { return *FDetails; }
    // The frame's comparison of the sorted column.
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    std::unique_ptr<TInternetPersonalDetails> FDetails;
};

// What the patient and record list frames share: a report-style list (whole
// rows selected, the selection kept when unfocused), rows that own copies of
// their identities, sorting by a clicked column and incremental search.
//
// Sorting: a click on the sorted column reverses the direction, on another
// sorts it ascending. Column 0 compares the numbers formed by the IDs' digits
// (none, or too many for 32 bits, count as 0), name columns compare
// locale-aware ignoring case, date columns by the dates their "dd/mm/yyyy"
// texts give.
//
// Incremental search (while UseIncrementalSearch): typed characters are
// appended to the search text and shown in the panel as " Searching For: "
// and the text; from the start row on (wrapping) the first row whose texts
// contain it (A to Z without regard to case) is selected, and when none does
// the selection is cleared. Backspace removes a character, Escape clears the
// text (and reaches the dialog when there was none), Enter emits Chosen and
// goes on to the dialog. Listing or clearing resets the start row.
class TfrInternetList : public QWidget
{
    Q_OBJECT
public:
    enum class TColumnKind { Id, Name, Date };
    struct TColumn
    {
        QString Title;
        int Width;
        TColumnKind Kind;
    };

    TfrInternetList(const std::vector<TColumn>& columns, QWidget* parent = nullptr);
    ~TfrInternetList() override;

    QTreeWidget* List() const { return FList; }
    QLabel* pincrementalsearch;

    bool UseIncrementalSearch() const { return FUseIncrementalSearch; }
    void SetUseIncrementalSearch(bool value);
    void SetMultiSelect(bool value);
    void SetCheckBoxes(bool value);

    int SortColumn() const { return FSortColumn; }
    int SortDirection() const { return FSortDirection; }
    const QString& SearchString() const { return FSearchString; }

    // The details of row index; none when there is no such row.
    const TInternetPersonalDetails* getPersonalDetails(int index) const;
    int Count() const;
    bool anySelected() const;
    bool anyChecked() const;
    // The selected rows' details, in list order.
    std::vector<const TInternetPersonalDetails*> SelectedDetails() const;
    // The first row of that server record id; -1 when none.
    int indexofRecordId(int32_t internetRecordId) const;
    // Removes and frees row index.
    void RemoveRow(int index);
    // Empties the list and resets the search.
    void clearRows();
    void Sort();
    void ColumnClick(int column);
    // Scrolls so that row index is the first visible line.
    void scrollToTop(int index);
    // Every column as wide as the wider of its contents and heading; the first
    // 16 pixels wider, 16 more with check boxes.
    void AutoSizeColumns();
    // The same, but fitting the list's width: a date column as wide as a date
    // (or its heading), and when the names are too long for the room left, the
    // name columns share it. Done again whenever the list changes size.
    void FitColumns();
    // Selects, focuses and scrolls to row index.
    void SelectRow(int index);

    // The keys the list receives; a dialog hands on the keys it gets itself.
    // Answers whether the key was consumed.
    bool IncrementalSearchKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

    // The row texts of a column kind and the comparison of two texts.
    static int CompareTexts(TColumnKind kind, const QString& a, const QString& b);
    TColumnKind Kind(int column) const { return FColumns[std::size_t(column)].Kind; }

signals:
    // A double-click on a row, and Enter.
    void Chosen();

protected:
    // The search starts at row index from now on, with an empty text.
    void StartSearchAt(int index);
    TInternetListItem* AddRow(
        const TInternetPersonalDetails& details, const QStringList& texts, bool readOnly);
    void ResetSearch();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunSearch();

    std::vector<TColumn> FColumns;
    QTreeWidget* FList;
    int FSortColumn = 2;
    int FSortDirection = 1;
    bool FUseIncrementalSearch = true;
    bool FCheckBoxes = false;
    bool FFitToWidth = false;
    QString FSearchString;
    int FSearchIndex = -1;
};
