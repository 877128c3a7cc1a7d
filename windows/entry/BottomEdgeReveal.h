#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

// Shows a panel over the bottom of a window while the mouse is near the
// window's bottom edge: within Margin pixels of that edge the panel appears
// across the window's width at its own height, and when the mouse moves off
// both the edge and the panel it goes again. While switched on it watches the
// mouse moves of the whole program; a popup menu open over it keeps it as it is.
class TBottomEdgeReveal : public QObject
{
public:
    static constexpr int Margin = 10;

    // The panel must be a child of the window.
    TBottomEdgeReveal(QWidget& window, QWidget& panel, int height);
    ~TBottomEdgeReveal() override;

    // Switched off, the panel is hidden and the mouse no longer watched.
    void SetEnabled(bool on);
    bool Enabled() const { return FEnabled; }
    // Hides the panel until the mouse comes near the edge again.
    void Hide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MouseAt(QPoint global);

    QWidget& FWindow;
    QWidget& FPanel;
    int FHeight;
    bool FEnabled = false;
};
