/*
 * Holds pictures at one fixed size; they are only ever appended, so an index returned by Add keeps
 * meaning the same picture.
 */
#include "foundation/ui/ImageList.h"

#include "foundation/core/Exceptions.h"

TImageList::TImageList(int width, int height)
    : FWidth(width)
    , FHeight(height)
{ }

int TImageList::Add(const QPixmap& image)
{
    if (image.width() == FWidth && image.height() == FHeight)
        FImages.push_back(image);
    else
        FImages.push_back(image.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

const QPixmap& TImageList::Image(int index) const
{
    // Count() itself is already one past the last picture.
    if (index < 0 || index >= Count())
        throw ERangeError();
    return FImages[size_t(index)];
}
