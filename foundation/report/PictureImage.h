#pragma once

#include <QImage>

class TVaskReportPicture;

// The picture drawn one recorded pixel to one image pixel onto a white image
// of the picture's size and resolution: what the clipboard and the picture
// checks take.
QImage RenderPictureToImage(const TVaskReportPicture& picture);
