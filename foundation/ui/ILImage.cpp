/*
 * Paints one image of an image list over a background colour; a setter given a new value stores it
 * and asks for a repaint.
 */
#include "foundation/ui/ILImage.h"

#include "foundation/ui/ImageList.h"

#include <QPainter>

TILImage::TILImage(QWidget* parent)
    : QWidget(parent)
    , FBGColor(palette().color(QPalette::Button))
{ }

void TILImage::SetImageList(const TImageList* list)
{
    if (list == FImageList)
        return;
    // Without a list the widget keeps its size.
    FImageList = list;
    if (list)
        resize(list->Width(), list->Height());
    update();
}

void TILImage::SetILIndex(int index)
{
    if (index == FILIndex)
        return;
    FILIndex = index;
    update();
}

void TILImage::SetBGColor(const QColor& colour)
{
    if (colour == FBGColor)
        return;
    FBGColor = colour;
    update();
}

void TILImage::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    canvas.fillRect(rect(), FBGColor);
    // The index is checked only here, so it may be set before the list.
    if (FImageList && FILIndex >= 0 && FILIndex < FImageList->Count())
        canvas.drawPixmap(0, 0, FImageList->Image(FILIndex));
}
