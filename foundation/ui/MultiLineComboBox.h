#pragma once

#include <QComboBox>

// A combo box whose drop-down list shows word-wrapped items and may be wider
// than the box itself.
class TMultiLineComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TMultiLineComboBox(QWidget* parent = nullptr);

    // Width of the drop-down list; the control's width when it was created.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int value) { FDropDownWidth = value; }

    void showPopup() override;

private:
    int FDropDownWidth;
};
