/*
 * Draws a ring of fading dots and turns it by moving the bright position one dot per timer tick.
 * Stopping keeps that position, so a later start carries on from there.
 */
#include "windows/server/WaitSpinner.h"

#include "foundation/ui/ConnectGuarded.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr int Dots = 12;
// In milliseconds: 12 dots at 80 each make one turn in about 0.96 seconds.
constexpr int StepInterval = 80;

} // namespace

TWaitSpinner::TWaitSpinner(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    FTimer.setInterval(StepInterval);
    ConnectGuarded(&FTimer, &QTimer::timeout, this, [this] {
        FStep = (FStep + 1) % Dots;
        update();
    });
}

void TWaitSpinner::Start()
{
    FTimer.start();
}

void TWaitSpinner::Stop()
{
    FTimer.stop();
}

void TWaitSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // The margin of 6 holds the dot's radius of 4 and 2 to spare.
    const double radius = std::min(width(), height()) / 2.0 - 6;
    for (int dot = 0; dot < Dots; ++dot) {
        // The quarter turn taken off puts dot 0 at the top.
        const double angle = 2 * std::numbers::pi * dot / Dots - std::numbers::pi / 2;
        // The bright dot leads; those behind it fade.
        const int behind = (FStep - dot + Dots) % Dots;
        QColor colour(0x1F, 0x4E, 0x9A);
        // Opacity falls from 1.0 to 0.2. At FStep 2, dot 11 is 3 behind and gets about 0.78.
        colour.setAlphaF(1.0 - 0.8 * behind / (Dots - 1));
        painter.setBrush(colour);
        painter.drawEllipse(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)), 4.0, 4.0);
    }
}
