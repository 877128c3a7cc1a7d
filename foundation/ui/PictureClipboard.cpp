/*
 * Renders a report picture, puts it on the clipboard and reports the outcome in a message box.
 */
#include "foundation/ui/PictureClipboard.h"

#include "foundation/core/NumberFormatting.h"
#include "foundation/report/PictureImage.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/ui/ApplicationMessageBox.h"

#include <QClipboard>
#include <QGuiApplication>

void CopyReportPictureToClipboard(const TVaskReportPicture& picture)
{
    const QImage image = RenderPictureToImage(picture);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setImage(image);
    // setImage returns no result, so the clipboard is read back and the sizes compared.
    if (clipboard->image().size() != image.size()) {
        ShowMessageBox(
            QStringLiteral("Unable to open the clipboard, it has probably been locked by another program."),
            MB_OK);
        return;
    }
    // Height comes first in the text, so the arguments must keep that order too.
    ShowMessageBox(
        Format(QStringLiteral("Some programs are unable to read the size of these graphics. In these "
                              "cases set the height to %d and the width to %d"),
            {image.height(), image.width()}),
        MB_OK);
}
