/*
 * Draws the program's own icons in code, on a small square canvas. Drawn prepares the pixmap and
 * painter and lets a drawing function fill it; Page and Magnifier take a position, so pictures can
 * be put together from them. ThemeOrProgramIcon prefers the desktop's theme and falls back to
 * ProgramPicture.
 */
#include "foundation/ui/ProgramPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace {

// The drawing functions use fixed coordinates within this square, so another size would crop them
// or leave a margin, not scale them.
constexpr int Size = 32;

QIcon Drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap pixmap(Size, Size);
    // A new QPixmap has undefined contents, so it must be cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    return QIcon(pixmap);
}

// A sheet of paper with a folded corner and a few lines of text.
void Page(QPainter& p, const QRectF& r)
{
    QPainterPath sheet;
    sheet.moveTo(r.topLeft());
    sheet.lineTo(r.right() - 5, r.top());
    sheet.lineTo(r.right(), r.top() + 5);
    sheet.lineTo(r.bottomRight());
    sheet.lineTo(r.bottomLeft());
    sheet.closeSubpath();
    p.setPen(QPen(QColor(80, 80, 80), 1.2));
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    // Text lines start below the fold and stop short of the edge: a sheet from 2 to 26 gets them
    // at 9, 13, 17 and 21.
    for (qreal y = r.top() + 7; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void Printer(QPainter& p)
{
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(Qt::white);
    // Painted from back to front: the body covers the foot of this sheet, and the printed sheet
    // then covers the body.
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 20, 16, 9));
    p.setPen(QPen(QColor(120, 120, 120), 1));
    p.drawLine(QPointF(10, 24), QPointF(22, 24));
    p.setBrush(QColor(60, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
}

void Magnifier(QPainter& p, const QPointF& centre, qreal radius)
{
    p.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    // The handle starts 0.7 of the radius away in both directions, which is almost exactly on the
    // rim. The glass is drawn afterwards and covers its end.
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.6, radius * 1.6));
    p.setPen(QPen(QColor(60, 60, 60), 2));
    p.setBrush(QColor(200, 225, 255, 200));
    p.drawEllipse(centre, radius, radius);
}

void HelpMark(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 200));
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QFont font = p.font();
    // A size in pixels keeps the mark in proportion to the disc whatever the screen's resolution.
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
}

void Scissors(QPainter& p)
{
    p.setPen(QPen(QColor(90, 90, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 3), QPointF(21, 20));
    p.drawLine(QPointF(23, 3), QPointF(11, 20));
    p.setPen(QPen(QColor(200, 40, 40), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9, 24), 4.5, 4.5);
    p.drawEllipse(QPointF(23, 24), 4.5, 4.5);
}

void Clipboard(QPainter& p)
{
    p.setPen(QPen(QColor(90, 60, 20), 1.2));
    p.setBrush(QColor(190, 140, 70));
    p.drawRoundedRect(QRectF(4, 4, 20, 26), 2, 2);
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(9, 2, 10, 5), 1, 1);
    // Drawn last so that the sheet lies over the board; Page sets its own pen and brush.
    Page(p, QRectF(13, 11, 16, 19));
}

void ProgramTile(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 170));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QPainterPath trace;
    trace.moveTo(4, 20);
    trace.lineTo(9, 12);
    trace.lineTo(13, 17);
    trace.lineTo(17, 8);
    trace.lineTo(21, 19);
    trace.lineTo(25, 11);
    trace.lineTo(28, 14);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
    p.setPen(QPen(QColor(255, 210, 80), 1.5));
    p.drawLine(QPointF(4, 25), QPointF(28, 25));
}

} // namespace

QIcon ProgramPicture(const QString& name)
{
    if (name == QLatin1String("document-print"))
        return Drawn(Printer);
    if (name == QLatin1String("document-print-preview"))
        return Drawn([](QPainter& p) {
            Page(p, QRectF(4, 2, 18, 24));
            // The glass is partly transparent, so the page's lines show through it.
            Magnifier(p, QPointF(19, 18), 6);
        });
    if (name == QLatin1String("help-contents"))
        return Drawn(HelpMark);
    if (name == QLatin1String("edit-cut"))
        return Drawn(Scissors);
    if (name == QLatin1String("edit-copy"))
        return Drawn([](QPainter& p) {
            Page(p, QRectF(3, 2, 17, 21));
            Page(p, QRectF(12, 9, 17, 21));
        });
    if (name == QLatin1String("edit-paste"))
        return Drawn(Clipboard);
    // An unknown name gives a null icon, which callers can test with isNull.
    return QIcon();
}

QIcon ThemeOrProgramIcon(const QString& name)
{
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return ProgramPicture(name);
}

QIcon ProgramIcon()
{
    // Drawn once, on the first call, because a QPixmap needs the application object to exist;
    // later calls share the picture.
    static const QIcon icon = Drawn(ProgramTile);
    return icon;
}
