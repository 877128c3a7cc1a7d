/*
 * Measures and paints list items whose text wraps over several lines, with an optional check box
 * on the left. sizeHint asks the callback for the width, takes off the check box room and measures
 * the text; paint reserves the same room and draws with the same flags, so the two must be changed
 * together or text gets cut off.
 */
#include "foundation/ui/WrappedItemDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// Shared by measuring and drawing, so that lines break by the same rules in both.
constexpr int wrapFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

// Checkable items keep their check box at the left; the text wraps in the room
// to its right.
int CheckBoxRoom(const QModelIndex& index, const QStyleOptionViewItem& option)
{
    if (!index.data(Qt::CheckStateRole).isValid())
        return 0;
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    // The 4 extra pixels are 2 on either side of the box: a 13 pixel indicator takes 17.
    return style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget) + 4;
}

} // namespace

TWrappedItemDelegate::TWrappedItemDelegate(std::function<int()> wrapWidth, QObject* parent)
    : QStyledItemDelegate(parent)
    , FWrapWidth(std::move(wrapWidth))
{ }

int TWrappedItemDelegate::WrappedItemHeight(const QString& text, const QFont& font, int wrapWidth)
{
    const QFontMetrics metrics(font);
    // The rectangle has no height because only its width limits the text; the bounds grow
    // downwards as lines wrap. At least 1 pixel of width is kept for very narrow controls.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, std::max(1, wrapWidth - 4), 0), wrapFlags, text);
    return bounds.height() + 2;
}

QSize TWrappedItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const int width = FWrapWidth();
    // For a width of 200 and a room of 17, 183 is passed on and the text is measured at 179; paint
    // leaves it 181, so it needs no more lines than were measured.
    const int textWidth = width - CheckBoxRoom(index, option);
    return {width, WrappedItemHeight(index.data(Qt::DisplayRole).toString(), option.font, textWidth)};
}

void TWrappedItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->fillRect(item.rect, selected ? item.palette.highlight() : item.palette.base());
    QRect textRect = item.rect;
    if (const int room = CheckBoxRoom(index, option)) {
        QStyleOptionViewItem check(item);
        check.rect = QRect(item.rect.left() + 2, item.rect.top() + 1, room - 4, room - 4);
        // Without this the style could draw the row's focus on the box.
        check.state = check.state & ~QStyle::State_HasFocus;
        check.state |= item.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, option.widget);
        textRect.setLeft(textRect.left() + room);
    }
    painter->setPen(
        selected ? item.palette.color(QPalette::HighlightedText) : item.palette.color(QPalette::Text));
    painter->setFont(item.font);
    painter->drawText(textRect.adjusted(2, 0, 0, 0), wrapFlags, item.text);
    painter->restore();
}
