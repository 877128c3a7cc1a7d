#include "record/SpirometryFactory.h"

#include "record/KDFExceptions.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryInterpretedReading.h"
#include "record/SpirometryReading.h"
#include "record/TimelineTexts.h"

#include <utility>
#include <vector>

namespace {
QString UnknownEventType(const QString& what)
{
    return QStringLiteral("Unknown Event Type ") + what + QStringLiteral(" in FactoryCreate.");
}
} // namespace

std::unique_ptr<TSpirometryContainer> FactoryCreate(TarvoEventType itemType, TDateTime dt)
{
    switch (itemType) {
    case oeWakeUp:
    case oeEndWork:
    case oeGoToBed:
    case oeMedication:
    case oeDiscontinuity:
        return std::make_unique<TSpirometryEventContainer>(itemType, dt);
    case oeStartWork:
        return std::make_unique<TSpirometryStartWorkContainer>(dt, 0);
    case oeReading: {
        auto reading = std::make_unique<TSpirometryReadingContainer>();
        reading->Editable().SetDateTime(dt);
        return reading;
    }
    case oeInterpretedReading: {
        auto reading = std::make_unique<TSpirometryInterpretedReadingContainer>();
        reading->Editable().SetDateTime(dt);
        return reading;
    }
    case oeCustom:
        return std::make_unique<TSpirometryCustomContainer>(dt, 0, 0);
    case oeNothing:
        break;
    }
    throw EKDFException(UnknownEventType(QString::number(static_cast<int>(itemType))));
}

std::unique_ptr<TSpirometryContainer> FactoryCreateCopy(const TSpirometryItemReadOnly& v)
{
    std::unique_ptr<TSpirometryContainer> result = FactoryCreate(v.ItemType());
    result->Editable().AssignData(v);
    return result;
}

std::unique_ptr<TSpirometryContainer> FactoryCreateFromKDFCode(int32_t code)
{
    return FactoryCreate(KDFCodeToEventType(code));
}

std::unique_ptr<TSpirometryContainer> FactoryCreateFromXMLName(const QString& name)
{
    // The kinds' element names, made once.
    static const std::vector<std::pair<TarvoEventType, QString>> Names = [] {
        std::vector<std::pair<TarvoEventType, QString>> names;
        for (TarvoEventType t : EnumValues<TarvoEventType>())
            if (t != oeNothing)
                names.emplace_back(t, EventTypeXMLName(t));
        return names;
    }();
    for (const auto& [t, xmlName] : Names)
        if (xmlName == name)
            return FactoryCreate(t);
    throw EKDFException(UnknownEventType(name));
}
