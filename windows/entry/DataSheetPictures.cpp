/*
 * Paints the event badges in code and appends them to an image list. The order of the Add calls
 * gives each picture its number, so an entry put in between or moved shifts the numbers of others.
 */
#include "windows/entry/DataSheetPictures.h"

#include "foundation/ui/ImageList.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

// A round badge in the colour with the letters in white.
QPixmap EventBadge(const QColor& colour, const QString& letters)
{
    QPixmap picture(16, 16);
    // A new QPixmap holds undefined pixels; without the fill the corners around the circle would
    // show them.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour.darker(140));
    painter.setBrush(colour);
    // The half-pixel inset keeps the one-pixel outline whole: centred on 0.5 and 15.5, it covers 0
    // to 16.
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    QFont font(QStringLiteral("Arial"));
    // Two characters such as "2+" get 8 pixels to fit the circle, a single letter 10.
    font.setPixelSize(letters.size() > 1 ? 8 : 10);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letters);
    return picture;
}

} // namespace

void AddEventPictures(TImageList& list)
{
    list.Add(EventBadge(QColor(230, 160, 0), QStringLiteral("W")));
    list.Add(EventBadge(QColor(0, 140, 60), QStringLiteral("S")));
    list.Add(EventBadge(QColor(190, 40, 40), QStringLiteral("E")));
    list.Add(EventBadge(QColor(40, 60, 160), QStringLiteral("B")));
    list.Add(EventBadge(QColor(130, 60, 160), QStringLiteral("M")));
    list.Add(EventBadge(QColor(90, 90, 90), QStringLiteral("2+")));
    list.Add(EventBadge(QColor(0, 0, 0), QStringLiteral("//")));
}
