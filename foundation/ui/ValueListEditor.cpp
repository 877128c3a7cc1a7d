/*
 * Keeps keys and values as the items of a two-column table. AppendRow gives each row an item in
 * both columns, and the other methods rely on that when they use item() without a null test, so
 * rows should be added through it.
 */
#include "foundation/ui/ValueListEditor.h"

#include "foundation/core/CheckedInt.h"

#include <QHeaderView>

namespace {

constexpr int KeyColumn = 0;
constexpr int ValueColumn = 1;

} // namespace

TValueListEditor::TValueListEditor(QWidget* parent)
    : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Value")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
}

void TValueListEditor::AppendRow(const QString& key, const QString& value)
{
    const int row = rowCount();
    insertRow(row);
    auto* keyItem = new QTableWidgetItem(key);
    // Only the editable flag is removed, so a key can still be selected.
    keyItem->setFlags(keyItem->flags() & ~Qt::ItemIsEditable);
    setItem(row, KeyColumn, keyItem);
    setItem(row, ValueColumn, new QTableWidgetItem(value));
}

void TValueListEditor::ClearRows()
{
    setRowCount(0);
}

QString TValueListEditor::Key(int row) const
{
    // The row is checked before item() is used, because item() returns null outside the table.
    CheckIndex(row, rowCount());
    return item(row, KeyColumn)->text();
}

QString TValueListEditor::Value(int row) const
{
    CheckIndex(row, rowCount());
    return item(row, ValueColumn)->text();
}

void TValueListEditor::SetValue(int row, const QString& value)
{
    CheckIndex(row, rowCount());
    item(row, ValueColumn)->setText(value);
}

int TValueListEditor::FindRow(const QString& key) const
{
    // Searches from the top, so the lowest row wins among equal keys: with "Name" in row 0 and
    // "NAME" in row 2, "name" gives 0.
    for (int row = 0; row < rowCount(); ++row)
        if (Key(row).compare(key, Qt::CaseInsensitive) == 0)
            return row;
    return -1;
}
