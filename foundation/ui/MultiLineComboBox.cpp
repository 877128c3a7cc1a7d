/*
 * Widens the list just before it opens; the delegate asks for the width through a function, so
 * later changes reach it.
 */
#include "foundation/ui/MultiLineComboBox.h"

#include "foundation/ui/WrappedItemDelegate.h"

#include <QAbstractItemView>

TMultiLineComboBox::TMultiLineComboBox(QWidget* parent)
    : QComboBox(parent)
    , FDropDownWidth(width())
{
    setItemDelegate(new TWrappedItemDelegate([this] { return FDropDownWidth; }, this));
}

void TMultiLineComboBox::showPopup()
{
    view()->setMinimumWidth(FDropDownWidth);
    QComboBox::showPopup();
}
