#include "windows/server/InternetListFrame.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/StringRoutines.h"
#include "foundation/ui/ConnectGuarded.h"
#include "record/DMYDates.h"
#include "server/InternetPersonalDetails.h"

#include <QCollator>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A small padlock: the mark of a read-only patient or record.
QIcon ReadOnlyIcon()
{
    static const QIcon icon = [] {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(90, 90, 90), 1.6));
        painter.drawArc(QRectF(4.5, 1.5, 7, 8), 0, 180 * 16);
        painter.drawLine(QPointF(4.5, 5.5), QPointF(4.5, 7.5));
        painter.drawLine(QPointF(11.5, 5.5), QPointF(11.5, 7.5));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 150, 30));
        painter.drawRoundedRect(QRectF(2.5, 7, 11, 8), 1.5, 1.5);
        painter.setBrush(QColor(60, 40, 0));
        painter.drawEllipse(QPointF(8, 10.5), 1.3, 1.3);
        return QIcon(picture);
    }();
    return icon;
}

int32_t IdNumber(const QString& id)
{
    try {
        return DigitsToInteger(id);
    } catch (const Exception&) {
        return 0;
    }
}

int64_t DayOf(const QString& text)
{
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? date.toJulianDay() : 0;
}

int Sign(int64_t value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

QString ListedDate(TDateTime date)
{
    // The missing date of the personal details.
    constexpr TDateTime MissingDate = 401769;
    return date < 1 || date >= MissingDate ? QString() : DateToDMYString(date);
}

TInternetListItem::TInternetListItem(const TInternetPersonalDetails& details, const QStringList& texts)
    : QTreeWidgetItem(texts, QTreeWidgetItem::UserType)
    , FDetails(std::make_unique<TInternetPersonalDetails>())
{
    FDetails->Copy(details);
}

TInternetListItem::~TInternetListItem() = default;

bool TInternetListItem::operator<(const QTreeWidgetItem& other) const
{
    const auto* frame =
        treeWidget() ? qobject_cast<const TfrInternetList*>(treeWidget()->parentWidget()) : nullptr;
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    if (!frame || column < 0 || column >= columnCount() || column >= other.columnCount())
        return false;
    return TfrInternetList::CompareTexts(frame->Kind(column), text(column), other.text(column)) < 0;
}

TfrInternetList::TfrInternetList(const std::vector<TColumn>& columns, QWidget* parent)
    : QWidget(parent)
    , pincrementalsearch(new QLabel(this))
    , FColumns(columns)
    , FList(new QTreeWidget(this))
{
    pincrementalsearch->setFrameShape(QFrame::Panel);
    pincrementalsearch->setFrameShadow(QFrame::Sunken);
    pincrementalsearch->setMinimumHeight(pincrementalsearch->fontMetrics().height() + 6);
    FList->setRootIsDecorated(false);
    FList->setUniformRowHeights(true);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setSelectionMode(QAbstractItemView::SingleSelection);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setIconSize(QSize(16, 16));
    QStringList titles;
    for (const TColumn& column : FColumns)
        titles << column.Title;
    FList->setHeaderLabels(titles);
    for (int i = 0; i < int(FColumns.size()); ++i)
        FList->setColumnWidth(i, FColumns[std::size_t(i)].Width);
    FList->header()->setSectionsClickable(true);
    FList->header()->setSortIndicatorShown(true);
    FList->header()->setStretchLastSection(false);
    FList->installEventFilter(this);
    FList->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pincrementalsearch);
    layout->addWidget(FList, 1);
    ConnectGuarded(
        FList->header(), &QHeaderView::sectionClicked, this, [this](int column) { ColumnClick(column); });
    ConnectGuarded(FList, &QTreeWidget::itemDoubleClicked, this, &TfrInternetList::Chosen);
}

TfrInternetList::~TfrInternetList() = default;

void TfrInternetList::SetUseIncrementalSearch(bool value)
{
    FUseIncrementalSearch = value;
    pincrementalsearch->setVisible(value);
}

void TfrInternetList::SetMultiSelect(bool value)
{
    FList->setSelectionMode(
        value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TfrInternetList::SetCheckBoxes(bool value)
{
    FCheckBoxes = value;
    for (int i = 0; i < Count(); ++i) {
        QTreeWidgetItem* item = FList->topLevelItem(i);
        if (value)
            item->setCheckState(0, Qt::Unchecked);
        else
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
}

TInternetListItem* TfrInternetList::AddRow(
    const TInternetPersonalDetails& details, const QStringList& texts, bool readOnly)
{
    auto* item = new TInternetListItem(details, texts);
    if (readOnly)
        item->setIcon(0, ReadOnlyIcon());
    if (FCheckBoxes)
        item->setCheckState(0, Qt::Unchecked);
    FList->addTopLevelItem(item);
    return item;
}

const TInternetPersonalDetails* TfrInternetList::getPersonalDetails(int index) const
{
    const auto* item = dynamic_cast<const TInternetListItem*>(FList->topLevelItem(index));
    return item ? &item->Details() : nullptr;
}

int TfrInternetList::Count() const
{
    return FList->topLevelItemCount();
}

bool TfrInternetList::anySelected() const
{
    return !FList->selectedItems().isEmpty();
}

bool TfrInternetList::anyChecked() const
{
    for (int i = 0; i < Count(); ++i)
        if (FList->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

std::vector<const TInternetPersonalDetails*> TfrInternetList::SelectedDetails() const
{
    std::vector<const TInternetPersonalDetails*> details;
    for (int i = 0; i < Count(); ++i)
        if (FList->topLevelItem(i)->isSelected())
            if (const TInternetPersonalDetails* row = getPersonalDetails(i))
                details.push_back(row);
    return details;
}

int TfrInternetList::indexofRecordId(int32_t internetRecordId) const
{
    for (int i = 0; i < Count(); ++i)
        if (const TInternetPersonalDetails* row = getPersonalDetails(i);
            row && row->InternetRecordId == internetRecordId)
            return i;
    return -1;
}

void TfrInternetList::RemoveRow(int index)
{
    delete FList->takeTopLevelItem(index);
}

void TfrInternetList::clearRows()
{
    FList->clear();
    ResetSearch();
}

void TfrInternetList::ResetSearch()
{
    FSearchIndex = -1;
    FSearchString.clear();
    pincrementalsearch->clear();
}

void TfrInternetList::StartSearchAt(int index)
{
    ResetSearch();
    FSearchIndex = index;
}

void TfrInternetList::Sort()
{
    FList->sortItems(FSortColumn, FSortDirection > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TfrInternetList::ColumnClick(int column)
{
    if (column == FSortColumn)
        FSortDirection = -FSortDirection;
    else {
        FSortColumn = column;
        FSortDirection = 1;
    }
    Sort();
}

int TfrInternetList::CompareTexts(TColumnKind kind, const QString& a, const QString& b)
{
    switch (kind) {
    case TColumnKind::Id:
        return Sign(int64_t(IdNumber(a)) - IdNumber(b));
    case TColumnKind::Name: {
        // Made once: a sort compares thousands of names.
        static const QCollator collator = [] {
            QCollator made;
            made.setCaseSensitivity(Qt::CaseInsensitive);
            return made;
        }();
        return Sign(collator.compare(a, b));
    }
    case TColumnKind::Date:
        return Sign(DayOf(a) - DayOf(b));
    }
    return 0;
}

void TfrInternetList::scrollToTop(int index)
{
    if (QTreeWidgetItem* item = FList->topLevelItem(index))
        FList->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

void TfrInternetList::FitColumns()
{
    FFitToWidth = true;
    const QFontMetrics heading = FList->header()->fontMetrics();
    // Room for a cell's margins.
    constexpr int CellMargins = 16;
    const auto least = [&](int i) {
        return heading.horizontalAdvance(FColumns[std::size_t(i)].Title) + CellMargins;
    };
    int fixed = 0;
    int wanted = 0;
    std::vector<int> names;
    for (int i = 0; i < int(FColumns.size()); ++i) {
        int width = 0;
        if (FColumns[std::size_t(i)].Kind == TColumnKind::Date)
            width = FList->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"));
        else
            for (int row = 0; row < Count(); ++row)
                width = std::max(
                    width, FList->fontMetrics().horizontalAdvance(FList->topLevelItem(row)->text(i)));
        // The first column also shows the read-only mark and the check box.
        width = std::max(width + CellMargins + (i == 0 ? (FCheckBoxes ? 32 : 16) : 0), least(i));
        FList->setColumnWidth(i, width);
        if (FColumns[std::size_t(i)].Kind == TColumnKind::Name) {
            names.push_back(i);
            wanted += width;
        } else
            fixed += width;
    }
    // Names too long for the room left share it, each as wide as its heading at least.
    const int room = FList->viewport()->width() - fixed;
    if (names.empty() || wanted <= room)
        return;
    for (const int i : names)
        FList->setColumnWidth(i, std::max(room / int(names.size()), least(i)));
}

void TfrInternetList::AutoSizeColumns()
{
    for (int i = 0; i < int(FColumns.size()); ++i) {
        FList->resizeColumnToContents(i);
        const int heading =
            FList->header()->fontMetrics().horizontalAdvance(FColumns[std::size_t(i)].Title) + 12;
        FList->setColumnWidth(i, std::max(FList->columnWidth(i), heading));
    }
    FList->setColumnWidth(0, FList->columnWidth(0) + (FCheckBoxes ? 32 : 16));
}

void TfrInternetList::SelectRow(int index)
{
    QTreeWidgetItem* item = FList->topLevelItem(index);
    if (!item)
        return;
    FList->clearSelection();
    FList->setCurrentItem(item);
    item->setSelected(true);
    FList->scrollToItem(item);
}

bool TfrInternetList::eventFilter(QObject* watched, QEvent* event)
{
    if (FFitToWidth && watched == FList->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    if (watched == FList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        return IncrementalSearchKey(key->key(), key->modifiers(), key->text());
    }
    return QWidget::eventFilter(watched, event);
}

bool TfrInternetList::IncrementalSearchKey(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    if (!FUseIncrementalSearch || (modifiers & (Qt::AltModifier | Qt::ControlModifier)))
        return false;
    switch (key) {
    case Qt::Key_Escape:
        if (FSearchString.isEmpty())
            return false;
        FSearchString.clear();
        RunSearch();
        return true;
    case Qt::Key_Backspace:
        FSearchString.chop(1);
        RunSearch();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit Chosen();
        return false;
    default:
        break;
    }
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    FSearchString += text;
    RunSearch();
    return true;
}

void TfrInternetList::RunSearch()
{
    if (FSearchString.isEmpty() || Count() == 0) {
        pincrementalsearch->clear();
        return;
    }
    pincrementalsearch->setText(QStringLiteral(" Searching For: ") + FSearchString);
    const QString wanted = UpperCase(FSearchString);
    const int start = FSearchIndex < 0 ? 0 : FSearchIndex;
    for (int n = 0; n < Count(); ++n) {
        const int row = (start + n) % Count();
        const QTreeWidgetItem* item = FList->topLevelItem(row);
        for (int column = 0; column < item->columnCount(); ++column)
            if (UpperCase(item->text(column)).contains(wanted)) {
                SelectRow(row);
                FList->viewport()->update();
                return;
            }
    }
    FList->clearSelection();
}
