#pragma once

#include <QWidget>

class QPainter;

// A panel painted entirely by its owner that can take the keyboard focus.
// It draws neither bevel nor caption: painting only emits Painting.
class TVaskPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TVaskPanel(QWidget* parent = nullptr);

    // Take the keyboard focus when clicked.
    bool FocusOnClick() const { return FFocusOnClick; }
    void SetFocusOnClick(bool value) { FFocusOnClick = value; }

signals:
    // Each paint, with a painter on the panel.
    void Painting(QPainter& canvas);
    // A left click released inside the panel.
    void Clicked();
    // A button went down, with the keyboard modifiers held and the position
    // in the panel; emitted before the click that may follow.
    void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    // The mouse moved over the panel (with mouse tracking on, also without
    // a button held).
    void MouseMoved(Qt::KeyboardModifiers shift, QPoint pos);
    // A button came up; emitted before the click it may complete.
    void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    // A left double click.
    void DoubleClicked();
    // The mouse left the panel.
    void MouseLeft();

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
