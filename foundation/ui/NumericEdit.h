#pragma once

#include <QCursor>
#include <QLineEdit>

#include <optional>

enum TNEEntryType { neetInteger, neetFloat };

// An edit box for a number: it takes only digits (and, in neetFloat mode, the
// user's decimal point) from the keyboard, a paste (the paste key, its own
// menu's Paste, a middle click) only when the keys could have typed it, and
// no dropped text; it reads its text as an integer or a real number, 0 when
// the text is not one. With AllowFocus off it never takes the focus: a click
// only reports itself, like a clickable display.
class TNumericEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumericEdit(QWidget* parent = nullptr);

    TNEEntryType Mode() const { return FMode; }
    void SetMode(TNEEntryType mode) { FMode = mode; }
    // The formats integer and real values are written with ("%d", "%1.2f").
    const QString& IntegerFormat() const { return FIntegerFormat; }
    void SetIntegerFormat(const QString& format) { FIntegerFormat = format; }
    const QString& FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const QString& format) { FFloatFormat = format; }

    // The trimmed text as an integer; 0 when it is not one.
    int IntegerValue() const;
    // Rewrites the text when the value differs from the current one, or is 0.
    void SetIntegerValue(int value);
    // The trimmed text as a real number in the user's number format; 0 when it is not one
    // (a spelt infinity or not-a-number included).
    double FloatValue() const;
    // The same, none when the text is not a number.
    std::optional<double> NumberValue() const;
    // Rewrites the text unless the value equals the current one and is not 0.
    void SetFloatValue(double value);
    // FloatValue in neetFloat mode, otherwise IntegerValue (a written value is truncated).
    double Value() const;
    void SetValue(double value);

    bool AllowFocus() const { return FAllowFocus; }
    void SetAllowFocus(bool allow);

    // Pastes the clipboard's text as if it were typed: without the blanks and
    // line ends around it, and only when the keys could have typed the rest.
    // Otherwise the text stays as it was and the user is told
    // (PasteRefusedMessage). Answers whether the text was pasted.
    bool Paste();
    // "<first 20 characters of the text>" was not pasted: only the digits 0
    // to 9 (and the decimal point) can go into this box.
    static QString PasteRefusedMessage(const QString& pasted, TNEEntryType mode, QChar decimalPoint);

signals:
    // A left click released inside the box; while the focus is refused, any press.
    void Clicked();
    // A press while the focus is refused (left, right, or any other as the middle button).
    void MousePressed(Qt::MouseButton button, QPoint at);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QChar DecimalPoint() const;
    // A character the keys may type into the box.
    bool Takes(QChar c) const;
    // Inserts text as a paste, or refuses it with the message.
    bool InsertPasted(const QString& text);
    // With the focus refused, a press neither focuses nor edits: it only
    // reports a mouse-down and a click.
    void ReportClick(QMouseEvent* event);

    bool FAllowFocus = true;
    QCursor FOldCursor;
    TNEEntryType FMode = neetInteger;
    QString FIntegerFormat = QStringLiteral("%d");
    QString FFloatFormat = QStringLiteral("%1.2f");
};
