#pragma once

class TVaskReportPicture;

// The Copy command of the graph and report windows: puts the picture on the
// clipboard as an image drawn one to one on white (the desktop offers it as
// PNG), then tells the user "Some programs are unable to read the size of
// these graphics. In these cases set the height to <h> and the width to
// <w>". When the clipboard does not hold the image afterwards, shows
// "Unable to open the clipboard, it has probably been locked by another
// program." instead and nothing more.
void CopyReportPictureToClipboard(const TVaskReportPicture& picture);
