#pragma once

#include <QTableWidget>

// A two-column editor of name=value lines: the "Key" column is read-only,
// the "Value" column is edited in place. Keys are found without regard to case.
class TValueListEditor : public QTableWidget
{
public:
    explicit TValueListEditor(QWidget* parent = nullptr);

    // Adds a line at the end.
    void AppendRow(const QString& key, const QString& value);
    // Removes every line.
    void ClearRows();

    QString Key(int row) const;
    QString Value(int row) const;
    void SetValue(int row, const QString& value);
    // The first line with the key, ignoring case; -1 when none.
    int FindRow(const QString& key) const;
};
