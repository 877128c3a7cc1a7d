#include "foundation/ui/NumericEdit.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/RealNumbers.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

#include <cmath>

TNumericEdit::TNumericEdit(QWidget* parent)
    : QLineEdit(parent)
{ }

QChar TNumericEdit::DecimalPoint() const
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 ? point.front() : u'.';
}

int TNumericEdit::IntegerValue() const
{
    return StrToIntDef(Trim(text()), 0);
}

void TNumericEdit::SetIntegerValue(int value)
{
    if (value != IntegerValue() || value == 0)
        setText(Format(FIntegerFormat, {value}));
}

double TNumericEdit::FloatValue() const
{
    Extended value = 0;
    // A typed "INF" or "NaN" is no number a field can hold.
    if (!TryStrToFloat(Trim(text()), value, DecimalPoint()) || !std::isfinite(value))
        return 0;
    return double(value);
}

void TNumericEdit::SetFloatValue(double value)
{
    if (value == FloatValue() && value != 0)
        return;
    TFormatSettings settings = DefaultFormatSettings();
    settings.DecimalSeparator = DecimalPoint();
    setText(Format(FFloatFormat, {value}, settings));
}

double TNumericEdit::Value() const
{
    return FMode == neetFloat ? FloatValue() : IntegerValue();
}

void TNumericEdit::SetValue(double value)
{
    if (FMode == neetFloat)
        SetFloatValue(value);
    else
        SetIntegerValue(CheckedInt32(Trunc(value)));
}

void TNumericEdit::SetAllowFocus(bool allow)
{
    if (allow == FAllowFocus)
        return;
    FAllowFocus = allow;
    if (allow) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(FOldCursor);
    } else {
        setFocusPolicy(Qt::NoFocus);
        FOldCursor = cursor();
        setCursor(Qt::ArrowCursor);
    }
}

void TNumericEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Ctrl and Alt combinations are shortcuts (Ctrl+Z undoes), not typed characters.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool character = !shortcut && typed.size() == 1 && typed.front().isPrint();
    if (character) {
        const QChar c = typed.front();
        const bool digit = c >= u'0' && c <= u'9';
        const bool point = FMode == neetFloat && c == DecimalPoint();
        if (!digit && !point) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TNumericEdit::ReportClick(QMouseEvent* event)
{
    event->accept();
    const Qt::MouseButton button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton
        ? event->button()
        : Qt::MiddleButton;
    emit MousePressed(button, event->position().toPoint());
    emit Clicked();
}

void TNumericEdit::mousePressEvent(QMouseEvent* event)
{
    if (FAllowFocus)
        QLineEdit::mousePressEvent(event);
    else
        ReportClick(event);
}

void TNumericEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (!FAllowFocus) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Clicked();
}

void TNumericEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Each click of a double click reports itself too.
    if (FAllowFocus)
        QLineEdit::mouseDoubleClickEvent(event);
    else
        ReportClick(event);
}
