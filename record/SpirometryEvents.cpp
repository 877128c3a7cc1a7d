/*
 * Builds the containers of the event markers and carries the work exposure of start-work markers
 * to and from the KDF and XML forms. Plain markers share one field type and differ only in their
 * view classes, which are picked by kind once for reading and once for editing. KDF stores the
 * exposure as an index, while XML stores its description, so only the XML methods consult the
 * record. An exposure that cannot be matched in XML is replaced by the first one with a message,
 * so the marker itself is kept.
 */
#include "record/SpirometryEvents.h"

#include "foundation/core/TellUser.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "record/KDFExceptions.h"
#include "record/WorkExposure.h"

namespace {

// Start work has no case here because its views need the larger TSpirometryStartWorkBase, while
// the container that calls this supplies a plain TSpirometryEventBase. Asking for oeStartWork
// therefore ends in the exception.
std::unique_ptr<TSpirometryItemReadOnly> MarkerView(TarvoEventType kind, bool editable)
{
    switch (kind) {
    case oeWakeUp:
        return editable ? std::unique_ptr<TSpirometryItemReadOnly>(std::make_unique<TSpirometryWakeUp>())
                        : std::make_unique<TSpirometryWakeUpReadOnly>();
    case oeEndWork:
        return editable ? std::unique_ptr<TSpirometryItemReadOnly>(std::make_unique<TSpirometryEndWork>())
                        : std::make_unique<TSpirometryEndWorkReadOnly>();
    case oeGoToBed:
        return editable ? std::unique_ptr<TSpirometryItemReadOnly>(std::make_unique<TSpirometryGoToBed>())
                        : std::make_unique<TSpirometryGoToBedReadOnly>();
    case oeMedication:
        return editable ? std::unique_ptr<TSpirometryItemReadOnly>(std::make_unique<TSpirometryMedication>())
                        : std::make_unique<TSpirometryMedicationReadOnly>();
    case oeDiscontinuity:
        return editable
            ? std::unique_ptr<TSpirometryItemReadOnly>(std::make_unique<TSpirometryDiscontinuity>())
            : std::make_unique<TSpirometryDiscontinuityReadOnly>();
    default:
        throw EKDFException(
            QStringLiteral("Unknown Event Type %1 in FactoryCreate.").arg(static_cast<int>(kind)));
    }
}

// The date-time goes straight into the field, as no view exists yet whose setter could be used.
std::unique_ptr<TSpirometryEventBase> MarkerBase(TDateTime dateTime)
{
    auto base = std::make_unique<TSpirometryEventBase>();
    base->FDateTime = dateTime;
    return base;
}

std::unique_ptr<TSpirometryStartWorkBase> StartWorkBase(TDateTime dateTime, int32_t exposureIndex)
{
    auto base = std::make_unique<TSpirometryStartWorkBase>();
    base->FDateTime = dateTime;
    base->FExposureIndex = exposureIndex;
    return base;
}

} // namespace

// ---------------------------------------------------------------- start work

bool TSpirometryStartWorkReadOnly::EqualValues(const TSpirometryItemReadOnly& other) const
{
    // The cast gives null for any other kind of item, which makes the answer false.
    const auto* o = dynamic_cast<const TSpirometryStartWorkReadOnly*>(&other);
    return o && ExposureIndex() == o->ExposureIndex();
}

void TSpirometryStartWorkReadOnly::SaveToKDF(TextFile& file) const
{
    // The inherited call must come first: it writes the start of the line, and the index has to
    // follow it.
    TSpirometryItemReadOnly::SaveToKDF(file);
    WriteInteger(file, ExposureIndex());
}

void TSpirometryStartWorkReadOnly::AddDescendantNodes(TXmlNode node, const ITimelineItemRecord& record) const
{
    node.WriteText(
        "exposure", record.ItemWorkExposures().getWorkExposureReadOnly(ExposureIndex()).Description());
}

// Expects the start of the line to have been consumed already, so that the exposure index is the
// next number in the file.
bool TSpirometryStartWork::ReadFromKDF(TextFile& file, IProcessUserMessage*)
{
    // No record is passed in to compare the index with, so it is stored as read.
    // AddDescendantNodes later needs it to be a valid position in the record's exposures.
    SetExposureIndex(ReadInteger(file));
    return true;
}

void TSpirometryStartWork::ReadDescendantFromXML(
    TXmlNode node, const ITimelineItemRecord& record, IProcessUserMessage* messages)
{
    int32_t index = 0;
    const TXmlNode exposure = node.FindNode("exposure");
    QString problem;
    if (exposure) {
        index = record.ItemWorkExposures().IndexOfDescription(exposure.Value());
        if (index < 0) {
            // A negative result means that no exposure has this description. It must not be
            // stored, since saving to XML uses the index to fetch the exposure.
            index = 0;
            problem = QStringLiteral("Invalid XML: Invalid Exposure Node ") + exposure.Value()
                + QStringLiteral(" in kxf file at ") + MessageDateTime()
                + QStringLiteral(". The first work exposure will be used");
        }
    } else {
        problem = QStringLiteral("InvalidXML: Exposure node missing under ") + node.Name()
            + QStringLiteral(" at ") + MessageDateTime()
            + QStringLiteral(" in kxf file. The first work exposure will be used");
    }
    // An empty text means the exposure was matched; both failures are reported through this one
    // call.
    if (!problem.isEmpty())
        TellUser(messages, problem);
    SetExposureIndex(index);
}

// ---------------------------------------------------------------- containers

TSpirometryEventContainer::TSpirometryEventContainer(TarvoEventType kind, TDateTime dateTime)
    : TSpirometryContainer(MarkerBase(dateTime), MarkerView(kind, false), MarkerView(kind, true))
{ }

TSpirometryStartWorkContainer::TSpirometryStartWorkContainer()
    : TSpirometryStartWorkContainer(0, 0)
{ }

// Hands over its own base and views through the inherited protected constructor, because the
// public one builds plain markers only.
TSpirometryStartWorkContainer::TSpirometryStartWorkContainer(TDateTime dateTime, int32_t exposureIndex)
    : TSpirometryEventContainer(StartWorkBase(dateTime, exposureIndex),
        std::make_unique<TSpirometryStartWorkReadOnly>(), std::make_unique<TSpirometryStartWork>())
{ }

TSpirometryStartWorkContainer::TSpirometryStartWorkContainer(const TSpirometryStartWorkReadOnly& v)
    : TSpirometryStartWorkContainer(v.DateTime(), v.ExposureIndex())
{ }
