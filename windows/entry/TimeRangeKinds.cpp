/*
 * Offers three exclusive radio buttons and translates them into two independent yes/no answers, so
 * callers need not know about the combined choice.
 */
#include "windows/entry/TimeRangeKinds.h"

#include <QRadioButton>
#include <QVBoxLayout>

TTimeRangeKinds::TTimeRangeKinds(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , rbeventsandreadings(new QRadioButton(QStringLiteral("Events and Readings"), this))
    , rbreadings(new QRadioButton(QStringLiteral("Readings Only"), this))
    , rbevents(new QRadioButton(QStringLiteral("Events Only (W, S, E, B)"), this))
{
    auto* layout = new QVBoxLayout(this);
    for (QRadioButton* button : {rbeventsandreadings, rbreadings, rbevents})
        layout->addWidget(button);
    Reset();
}

void TTimeRangeKinds::Reset()
{
    rbeventsandreadings->setChecked(true);
}

bool TTimeRangeKinds::Events() const
{
    // The combined button counts for both queries: by default Events() and Readings() are both
    // true, while "Events Only" gives true and false.
    return rbevents->isChecked() || rbeventsandreadings->isChecked();
}

bool TTimeRangeKinds::Readings() const
{
    return rbreadings->isChecked() || rbeventsandreadings->isChecked();
}
