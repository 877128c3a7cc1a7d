/*
 * Filters what reaches the text of a line edit and converts between that text and numbers. Keys
 * are judged in keyPressEvent, while the paste key, the menu and the middle button end in
 * InsertPasted; both ways ask Takes, so they accept the same characters. The number is not stored:
 * the getters parse the text at each call, and the setters compare with that result before they
 * write.
 */
#include "foundation/ui/NumericEdit.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/NumberFormatting.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <memory>

TNumericEdit::TNumericEdit(QWidget* parent)
    : QLineEdit(parent)
{
    // QLineEdit would insert dropped text without asking Takes.
    setAcceptDrops(false);
}

QChar TNumericEdit::DecimalPoint() const
{
    const QString point = QLocale().decimalPoint();
    // A separator that does not fit one QChar cannot be compared with a typed character, so the
    // point stands in for it.
    return point.size() == 1 ? point.front() : u'.';
}

int TNumericEdit::IntegerValue() const
{
    return StrToIntDef(Trim(text()), 0);
}

void TNumericEdit::SetIntegerValue(int value)
{
    // Text that is no integer also reads as 0, so the comparison alone would leave an empty box
    // empty when 0 is set.
    if (value != IntegerValue() || value == 0)
        setText(Format(FIntegerFormat, {value}));
}

double TNumericEdit::FloatValue() const
{
    return NumberValue().value_or(0);
}

std::optional<double> TNumericEdit::NumberValue() const
{
    Extended value = 0;
    // A typed "INF" or "NaN" is no number a field can hold.
    if (!TryStrToFloat(Trim(text()), value, DecimalPoint()) || !std::isfinite(value))
        return std::nullopt;
    return double(value);
}

void TNumericEdit::SetFloatValue(double value)
{
    // An equal value leaves the user's spelling alone: a typed 1.5 is not turned into 1.50 by
    // setting 1.5.
    if (value == FloatValue() && value != 0)
        return;
    TFormatSettings settings = DefaultFormatSettings();
    // Written with the separator that NumberValue parses, so the text can be read back.
    settings.DecimalSeparator = DecimalPoint();
    setText(Format(FFloatFormat, {value}, settings));
}

double TNumericEdit::Value() const
{
    return FMode == neetFloat ? FloatValue() : IntegerValue();
}

void TNumericEdit::SetValue(double value)
{
    // In integer mode the fraction is cut off, not rounded: 2.9 is written as 2.
    if (FMode == neetFloat)
        SetFloatValue(value);
    else
        SetIntegerValue(CheckedInt32(Trunc(value)));
}

void TNumericEdit::SetAllowFocus(bool allow)
{
    // Refusing the focus twice must not get past here, or the arrow would be saved as the old
    // cursor.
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

bool TNumericEdit::Takes(QChar c) const
{
    // Only the ASCII digits count, and a minus sign is not taken from the user in either mode.
    return (c >= u'0' && c <= u'9') || (FMode == neetFloat && c == DecimalPoint());
}

void TNumericEdit::keyPressEvent(QKeyEvent* event)
{
    // Caught first, because QLineEdit would insert the clipboard's text unfiltered.
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        if (!isReadOnly())
            Paste();
        return;
    }
    const QString typed = event->text();
    // Ctrl and Alt combinations are shortcuts (Ctrl+Z undoes), not typed characters.
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    // Backspace carries an unprintable character and the arrow keys carry no text, so both go on
    // to QLineEdit.
    const bool character = !shortcut && typed.size() == 1 && typed.front().isPrint();
    if (character && !Takes(typed.front())) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

bool TNumericEdit::Paste()
{
    return InsertPasted(QGuiApplication::clipboard()->text());
}

bool TNumericEdit::InsertPasted(const QString& text)
{
    const QString pasted = Trim(text);
    // One refused character refuses the whole text. Empty text passes, and insert then only
    // removes the selection.
    if (!std::all_of(pasted.begin(), pasted.end(), [this](QChar c) { return Takes(c); })) {
        ShowMessageBox(PasteRefusedMessage(pasted, FMode, DecimalPoint()), MB_OK | MB_ICONWARNING);
        return false;
    }
    insert(pasted);
    return true;
}

QString TNumericEdit::PasteRefusedMessage(const QString& pasted, TNEEntryType mode, QChar decimalPoint)
{
    constexpr int Shown = 20;
    const QString firstLine = Trim(pasted.section(u'\n', 0, 0));
    QString excerpt = firstLine.left(Shown);
    // Dots mark text left out, either beyond 20 characters or on further lines.
    if (firstLine.size() > Shown || pasted.contains(u'\n'))
        excerpt += QStringLiteral("...");
    return QStringLiteral("\"") + excerpt + QStringLiteral("\" was not pasted: only the digits 0 to 9")
        + (mode == neetFloat
                ? QStringLiteral(" and the decimal point \"") + decimalPoint + QStringLiteral("\"")
                : QString())
        + QStringLiteral(" can go into this box.");
}

void TNumericEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The box's own menu, whose Paste pastes as the paste key does.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions())
        if (action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste")) {
            // Cuts the action's link to QLineEdit's own paste. This has to come before the new
            // connection, which has the same receiver and would be cut as well.
            action->disconnect(this);
            ConnectGuarded(action, &QAction::triggered, this, [this] { Paste(); });
        }
    menu->exec(event->globalPos());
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
    // ReportClick has already sent Clicked at the press, so the release must not send another.
    if (!FAllowFocus) {
        event->accept();
        return;
    }
    // The desktop's middle-click paste of the selected text, by the paste's rules.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        if (!isReadOnly()) {
            // insert replaces a selection, so it is dropped first and the text goes in where the
            // mouse points.
            deselect();
            setCursorPosition(cursorPositionAt(event->position().toPoint()));
            InsertPasted(QGuiApplication::clipboard()->text(QClipboard::Selection));
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
    // Releasing outside the box calls the click off.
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
