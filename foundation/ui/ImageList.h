#pragma once

#include <QPixmap>

#include <vector>

// A list of pictures of one size, drawn by index.
class TImageList
{
public:
    TImageList(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }

    // Adds a picture, scaled to the list's size when it differs; returns its index.
    int Add(const QPixmap& image);
    const QPixmap& Image(int index) const;

private:
    int FWidth;
    int FHeight;
    std::vector<QPixmap> FImages;
};
