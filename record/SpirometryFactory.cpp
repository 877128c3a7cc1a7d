/*
 * Creates timeline item containers from a kind, an existing item, a KDF code or an XML element
 * name. The other three functions first work out the kind and then call FactoryCreate, whose
 * switch alone decides which container class is made. A new kind therefore needs a case there, and
 * a name that EventTypeXMLName can give.
 */
#include "record/SpirometryFactory.h"

#include "record/KDFExceptions.h"
#include "record/SpirometryCustom.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryInterpretedReading.h"
#include "record/SpirometryReading.h"
#include "record/TimelineTexts.h"

#include <cstring>
#include <type_traits>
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
    // The switch has no default, so a compiler can warn when a new kind is forgotten. Values
    // outside the enumeration match no case and reach the exception below.
    switch (itemType) {
    case oeWakeUp:
    case oeEndWork:
    case oeGoToBed:
    case oeMedication:
    case oeDiscontinuity:
        return std::make_unique<TSpirometryEventContainer>(itemType, dt);
    case oeStartWork:
        // Index 0 is only a starting value; a caller that needs another exposure sets it
        // afterwards.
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
    // The empty item must be of v's kind, so that AssignData finds matching fields to copy into.
    std::unique_ptr<TSpirometryContainer> result = FactoryCreate(v.ItemType());
    result->Editable().AssignData(v);
    return result;
}

std::unique_ptr<TSpirometryContainer> FactoryCreateFromKDFCode(int32_t code)
{
    return FactoryCreate(KDFCodeToEventType(code));
}

std::unique_ptr<TSpirometryContainer> FactoryCreateFromXMLName(QAnyStringView name)
{
    // The kinds' element names, made once, as text and as UTF-8 bytes: a
    // name given as UTF-8 (a document's own) is compared byte for byte.
    struct TKindName
    {
        TarvoEventType Type;
        QString Text;
        QByteArray Utf8;
    };
    // Built on the first call and not changed afterwards, so the pointers to its entries that the
    // search below returns stay valid.
    static const std::vector<TKindName> Names = [] {
        std::vector<TKindName> names;
        for (TarvoEventType t : EnumValues<TarvoEventType>())
            if (t != oeNothing)
                names.push_back({t, EventTypeXMLName(t), EventTypeXMLName(t).toUtf8()});
        return names;
    }();
    // visit calls this with the actual text type held by name. The return type is spelled out
    // because the returns mix a pointer and nullptr.
    const TKindName* found = name.visit([](auto text) -> const TKindName* {
        for (const TKindName& kind : Names) {
            if constexpr (std::is_same_v<decltype(text), QUtf8StringView>) {
                // Comparing the sizes first keeps memcmp within both texts and stops a prefix from
                // matching: "read" has 4 bytes and "reading" 7, so they differ at once.
                if (text.size() == kind.Utf8.size()
                    && std::memcmp(text.data(), kind.Utf8.constData(), kind.Utf8.size()) == 0)
                    return &kind;
            } else if (QAnyStringView::equal(text, kind.Text)) {
                return &kind;
            }
        }
        return nullptr;
    });
    if (found != nullptr)
        return FactoryCreate(found->Type);
    throw EKDFException(UnknownEventType(name.toString()));
}
