#pragma once

#include "entry/PatientChoice.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/PlatformStringList.h"
#include "record/SpirometryItem.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "tests/support/QtPrinters.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Answers the patient chooser with the given positions (Cancel without),
// keeping what it was shown.
struct TScriptedChoice
{
    std::optional<TChosenPatients> Answer;
    QString Caption;
    QString Title;
    QStringList Names;
    TScopedPatientChooser Chooser{
        [this](const QString& caption, const QString& title, const QStringList& names) {
            Caption = caption;
            Title = title;
            Names = names;
            return Answer;
        }};
};

// The records a converter hands over, owned by the test.
struct THandedOver
{
    PlatformStringList List;
    std::vector<std::unique_ptr<TSpirometryRecordContainer>> Owned;

    void TakeOwnership()
    {
        for (int i = 0; i < List.Count(); ++i)
            Owned.emplace_back(static_cast<TSpirometryRecordContainer*>(List.Objects(i)));
    }
    const TSpirometryRecordReadOnly& Record(int i) const { return Owned.at(i)->Locked(); }
};

// The kind and time (whole milliseconds) of a timeline item.
using TItemAt = std::pair<TarvoEventType, int64_t>;

inline TItemAt ItemAt(TarvoEventType type, TDateTime at)
{
    return {type, DateTimeToMSecs(at)};
}

// Every item of the timeline that is not a reading, in order.
inline std::vector<TItemAt> Events(const TSpirometryRecordReadOnly& record)
{
    std::vector<TItemAt> events;
    const TSpirometryListReadOnly& timeline = record.Timeline();
    for (int i = 0; i < timeline.Count(); ++i) {
        const TSpirometryItemReadOnly& item = timeline.getSpirometryReadOnly(i);
        if (item.ItemType() != oeReading)
            events.push_back(ItemAt(item.ItemType(), item.DateTime()));
    }
    return events;
}

// The readings of the timeline, in order.
inline std::vector<const TSpirometryReadingReadOnly*> Readings(const TSpirometryRecordReadOnly& record)
{
    std::vector<const TSpirometryReadingReadOnly*> readings;
    const TSpirometryListReadOnly& timeline = record.Timeline();
    for (int i = 0; i < timeline.Count(); ++i)
        if (timeline.getSpirometryReadOnly(i).ItemType() == oeReading)
            readings.push_back(&timeline.getReadingReadOnly(i));
    return readings;
}
