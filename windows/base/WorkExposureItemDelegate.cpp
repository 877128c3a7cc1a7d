/*
 * Paints a work exposure row in two passes: the current style draws the item without its text,
 * then the colour square and the description are painted on top.
 */
#include "windows/base/WorkExposureItemDelegate.h"

#include <QApplication>
#include <QPainter>

void TWorkExposureItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // With the text cleared the style leaves the description out, so it is not painted a second
    // time under the text drawn below.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    const QRect row = option.rect;
    const int side = row.height() - 2;
    const QRect square(row.left() + 1, row.top() + 1, side, side);
    painter->save();
    painter->setPen(Qt::black);
    painter->setBrush(index.data(ColourRole).value<QColor>());
    // The outline lies on the square's edge pixels.
    painter->drawRect(square.adjusted(0, 0, -1, -1));
    // In a row 20 high and 100 wide at x = 0, the square covers pixels 1 to 18 and the text 23 to
    // 99.
    const QRect text(square.right() + 1 + 4, row.top(), row.right() - square.right() - 4, row.height());
    painter->setPen(option.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
    painter->restore();
}
