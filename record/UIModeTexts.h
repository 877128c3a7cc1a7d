#pragma once

#include "record/TarvoEnumerations.h"

#include <QString>

// "Basic Mode", "Advanced Mode", "Research Mode".
QString UIModeToString(TTarvoUIMode mode);
// The mode whose text equals s; otherwise a plain Exception
// "Cannot convert to an Tarvo User Interface Mode: " + s.
TTarvoUIMode StringToUIMode(const QString& s);
