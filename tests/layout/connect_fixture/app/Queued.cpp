/*
 * Reaches AfterShow by five routes: four plain Qt calls and one through SingleShotGuarded.
 */
#include "app/Queued.h"

void TQueued::showEvent(QShowEvent*)
{
    QTimer::singleShot(50, this, &TQueued::AfterShow);
    QMetaObject::invokeMethod(
        this, [this] { AfterShow(); }, Qt::QueuedConnection);
    this->connect(FTimer, &QTimer::timeout, this, &TQueued::AfterShow);
    FTimer->callOnTimeout(this, &TQueued::AfterShow);
    SingleShotGuarded(50, this, &TQueued::AfterShow); // Allowed
    // Sets the timer's mode only; no handler is attached.
    FTimer->setSingleShot(true); // Allowed
}
