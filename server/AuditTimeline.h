#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// By which visit a step of the audit scheme's recommended work-up was done.
enum TAuditTimeline : uint8_t { atnotsure, atByVisit1, atByVisit2, atByVisit3, atAfterVisit3 };

// "Not sure", "By Visit 1", "By Visit 2", "By Visit 3", "After Visit 3".
QString TimelineToText(TAuditTimeline value);
// The value whose text equals text without regard to case; any other text gives atnotsure.
TAuditTimeline TextToTimeline(const QString& text);
// Empties the list and adds the five texts in order.
void FillTimelineStrings(QStringList& list);
