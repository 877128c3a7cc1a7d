#pragma once

#include <QCursor>
#include <QPlainTextEdit>

// A memo that can refuse the focus: with AllowFocus off the mouse never gives
// it the focus, it is no tab stop and it shows the arrow cursor.
class TVaskMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TVaskMemo(QWidget* parent = nullptr);

    bool AllowFocus() const { return FAllowFocus; }
    void SetAllowFocus(bool value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool FAllowFocus = true;
    QCursor FOldCursor;
};
