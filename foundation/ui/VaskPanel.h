#pragma once

#include <QWidget>

#include <functional>

class QPainter;

// A panel painted entirely by its owner that can take the keyboard focus.
// It draws neither bevel nor caption: painting only calls OnPaint.
class TVaskPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TVaskPanel(QWidget* parent = nullptr);

    std::function<void(TVaskPanel* sender, QPainter& canvas)> OnPaint;
    std::function<void(TVaskPanel* sender)> OnClick;
    // A button went down, with the keyboard modifiers held and the position
    // in the panel; called before the click that may follow.
    std::function<void(TVaskPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)>
        OnMouseDown;
    // The mouse moved over the panel (with mouse tracking on, also without
    // a button held).
    std::function<void(TVaskPanel* sender, Qt::KeyboardModifiers shift, QPoint pos)> OnMouseMove;
    // A button came up; called before the click it may complete.
    std::function<void(TVaskPanel* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)>
        OnMouseUp;
    std::function<void(TVaskPanel* sender)> OnDblClick;
    // The mouse left the panel.
    std::function<void(TVaskPanel* sender)> OnMouseLeave;

    // Take the keyboard focus when clicked.
    bool FocusOnClick() const { return FFocusOnClick; }
    void SetFocusOnClick(bool value) { FFocusOnClick = value; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool FFocusOnClick = false;
    bool FPressed = false;
};
