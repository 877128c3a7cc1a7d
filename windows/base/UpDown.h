#pragma once

#include <QWidget>

class QToolButton;
class TNumericEdit;

// A pair of arrow buttons beside a numeric edit that step its whole value by
// one between Min and Max (a value typed outside them is brought inside by
// the first step).
class TUpDown : public QWidget
{
    Q_OBJECT
public:
    TUpDown(TNumericEdit& associate, int min, int max, QWidget* parent = nullptr);

    int Min() const { return FMin; }
    int Max() const { return FMax; }
    // Steps the edit's value by delta, kept within Min and Max.
    void Step(int delta);

    QToolButton* UpButton;
    QToolButton* DownButton;

private:
    TNumericEdit& FAssociate;
    int FMin;
    int FMax;
};
