#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Draws list items as word-wrapped text. An item is as high as its text
// wrapped at the wrap width less 4 pixels, plus 2; the text starts 2 pixels in
// from the left edge. The wrap width is asked for on every measurement, so it
// follows the control's width.
class TWrappedItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    TWrappedItemDelegate(std::function<int()> wrapWidth, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of `text` in `font`, wrapped at `wrapWidth` as the items are.
    static int WrappedItemHeight(const QString& text, const QFont& font, int wrapWidth);

private:
    std::function<int()> FWrapWidth;
};
