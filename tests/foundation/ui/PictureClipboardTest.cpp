/*
 * Draws a black box into a report picture, copies the picture to the clipboard, and checks both
 * the bitmap that arrives there and the message that tells the user its size.
 */
#include "foundation/ui/PictureClipboard.h"
#include "foundation/report/GraphCanvas.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/ui/ApplicationMessageBox.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

TEST(PictureClipboard, CopiesAnImageOfThePictureSizeAndNamesItsHeightAndWidth)
{
    TVaskReportPicture picture(96, 96, 230, 140);
    {
        // The inner block destroys canvas and painter before the copy, because a QPainter has to
        // end before its device holds a finished picture.
        QPainter painter(&picture);
        TGraphCanvas canvas(painter);
        canvas.SetBrush(QBrush(Qt::black));
        canvas.FillRect(QRect(10, 10, 50, 20));
    }
    QStringList shown;
    TScopedMessageBoxHandler answer([&](const QString&, const QString& text, uint32_t) {
        shown << text;
        return IDOK;
    });
    CopyReportPictureToClipboard(picture);

    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(230, 140));
    // The box covers x 10 to 59 and y 10 to 29, so (20, 20) is inside it and (100, 100) is on the
    // white background.
    EXPECT_EQ(copied.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(copied.pixel(100, 100), qRgb(255, 255, 255));
    EXPECT_EQ(shown,
        QStringList({"Some programs are unable to read the size of these graphics. In these cases "
                     "set the height to 140 and the width to 230"}));
}
