#pragma once

#include <QGroupBox>

class QRadioButton;

// The kinds of items a time-range command takes: "Events and Readings",
// "Readings Only" or "Events Only (W, S, E, B)".
class TTimeRangeKinds : public QGroupBox
{
    Q_OBJECT
public:
    TTimeRangeKinds(const QString& title, QWidget* parent);

    // Back to "Events and Readings".
    void Reset();
    bool Events() const;
    bool Readings() const;

    QRadioButton* rbeventsandreadings;
    QRadioButton* rbreadings;
    QRadioButton* rbevents;
};
