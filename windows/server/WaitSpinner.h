#pragma once

#include <QTimer>
#include <QWidget>

// The wait window's animated picture: a ring of dots, one of them bright,
// turning while the animation runs.
class TWaitSpinner : public QWidget
{
    Q_OBJECT
public:
    explicit TWaitSpinner(QWidget* parent = nullptr);

    void Start();
    void Stop();
    bool Running() const { return FTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer FTimer;
    int FStep = 0;
};
