/*
 * Paints the signs of the marginal decisions window at run time: lettered discs for the kinds of
 * explanation and a warning triangle for misordered markers. AddMarginalWarningPictures walks the
 * Signs table and has RoundSign paint each row at the list's width. WrongOrderPicture works on its
 * own and shares only SignFont with the discs.
 */
#include "windows/analysis/MarginalPictures.h"

#include "analysis/Explanations.h"
#include "foundation/ui/ImageList.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <iterator>

namespace {

struct TSign
{
    QColor Colour;
    QChar Letter;
};

// In the order of TExplanationType. Red for what was left out, green for what was kept, amber for what is
// unusual, blue for a mixture.
const TSign Signs[] = {
    {QColor(0xC0, 0x30, 0x30), u'E'},
    {QColor(0x2E, 0x8B, 0x3E), u'C'},
    {QColor(0xD0, 0x60, 0x20), u'F'},
    {QColor(0xC0, 0x30, 0x30), u'L'},
    {QColor(0x2E, 0x8B, 0x3E), u'K'},
    {QColor(0xD8, 0x9A, 0x00), u'S'},
    {QColor(0xD8, 0x9A, 0x00), u'U'},
    {QColor(0x30, 0x60, 0xB0), u'M'},
};
// Only the number of rows is checked, so a kind inserted into TExplanationType needs its row at
// the same position, or later kinds get the wrong sign.
static_assert(std::size(Signs) == etCombination + 1, "one sign per kind of explanation");

QFont SignFont(int pixels)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

QPixmap RoundSign(const QColor& colour, QChar letter, int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(140), 1.5));
    painter.setBrush(colour);
    // The inset leaves room for the pen: at size 32 the circle spans 1.5 to 30.5 and its outline
    // ends 0.75 from the edge.
    painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    painter.setPen(Qt::white);
    painter.setFont(SignFont(size * 3 / 5));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(letter));
    return picture;
}

} // namespace

void AddMarginalWarningPictures(TImageList& list)
{
    for (const TSign& sign : Signs)
        list.Add(RoundSign(sign.Colour, sign.Letter, list.Width()));
}

QPixmap WrongOrderPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal edge = size / 16.0;
    QPainterPath triangle;
    triangle.moveTo(size / 2.0, edge);
    triangle.lineTo(size - edge, size - edge);
    triangle.lineTo(edge, size - edge);
    triangle.closeSubpath();
    painter.setPen(QPen(QColor(0x80, 0x60, 0x00), edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(QColor(0xFF, 0xD0, 0x20));
    painter.drawPath(triangle);
    painter.setPen(Qt::black);
    painter.setFont(SignFont(size / 2));
    // The box starts lower to centre the mark in the wide part of the triangle: at size 32 it
    // begins at y 6 and is 25 high.
    painter.drawText(QRect(0, size / 5, size, size * 4 / 5), Qt::AlignCenter, QStringLiteral("!"));
    return picture;
}
