#pragma once

#include <QStyledItemDelegate>

// Draws a work exposure row: a square of side (row height - 2) one pixel
// inside the row's top-left corner, outlined in black and filled with the
// exposure's colour (the item's ColourRole), then the description 4 pixels
// to the right of the square.
class TWorkExposureItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int ColourRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
