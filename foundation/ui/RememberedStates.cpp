/*
 * Holds one saved check list and one saved set of key and value pairs in function-local statics,
 * which are not tied to the widget they were read from. Each save empties its store before filling
 * it, and each restore only reads, so one saved state can be restored several times or into
 * another widget. A restore before the first save finds an empty store.
 */
#include "foundation/ui/RememberedStates.h"

#include "foundation/ui/ValueListEditor.h"

#include <QList>
#include <QListWidget>
#include <QString>

#include <algorithm>
#include <utility>

namespace {

QList<std::pair<QString, bool>>& RememberedChecks()
{
    static QList<std::pair<QString, bool>> checks;
    return checks;
}

QList<std::pair<QString, QString>>& RememberedValues()
{
    static QList<std::pair<QString, QString>> values;
    return values;
}

Qt::CheckState CheckState(bool checked)
{
    return checked ? Qt::Checked : Qt::Unchecked;
}

} // namespace

void SaveCheckListBoxStates(const QListWidget& CheckListBox)
{
    QList<std::pair<QString, bool>>& checks = RememberedChecks();
    checks.clear();
    for (int i = 0; i < CheckListBox.count(); ++i) {
        const QListWidgetItem* item = CheckListBox.item(i);
        // A partially checked item is remembered as unchecked.
        checks.append({item->text(), item->checkState() == Qt::Checked});
    }
}

void RestoreCheckListBoxStates(QListWidget& CheckListBox, bool AState)
{
    for (int i = 0; i < CheckListBox.count(); ++i)
        CheckListBox.item(i)->setCheckState(CheckState(AState));
    // This runs after the reset above, so a remembered state wins over AState. Remembered texts
    // that the list no longer holds are passed over; if a text was remembered twice, the first
    // matching item ends with the later state.
    for (const auto& [text, checked] : RememberedChecks()) {
        for (int i = 0; i < CheckListBox.count(); ++i) {
            if (CheckListBox.item(i)->text() == text) {
                CheckListBox.item(i)->setCheckState(CheckState(checked));
                break;
            }
        }
    }
}

void SaveValueListValues(const TValueListEditor& ValueListEditor)
{
    QList<std::pair<QString, QString>>& values = RememberedValues();
    values.clear();
    for (int row = 0; row < ValueListEditor.rowCount(); ++row)
        values.append({ValueListEditor.Key(row), ValueListEditor.Value(row)});
}

void RestoreValueListValues(TValueListEditor& ValueListEditor)
{
    const QList<std::pair<QString, QString>>& values = RememberedValues();
    for (int row = 0; row < ValueListEditor.rowCount(); ++row) {
        const QString key = ValueListEditor.Key(row);
        const auto it = std::find_if(values.cbegin(), values.cend(),
            [&key](const auto& v) { return v.first.compare(key, Qt::CaseInsensitive) == 0; });
        // Rows whose keys differ only in case take the same value, that of the first match.
        if (it != values.cend())
            ValueListEditor.SetValue(row, it->second);
    }
}
