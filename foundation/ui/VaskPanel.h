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

    // Take the keyboard focus when clicked.
    bool FocusOnClick() const { return FFocusOnClick; }
    void SetFocusOnClick(bool value) { FFocusOnClick = value; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool FFocusOnClick = false;
    bool FPressed = false;
};
