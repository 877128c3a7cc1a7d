/*
 * Keeps the counts, the log and a sorted list of item times for one import into a record. Start
 * fills the list, AlreadyExists searches it and AddReading extends it, so Start must come first
 * and readings must be added through this class to be noticed as duplicates.
 */
#include "entry/ReadingImport.h"

#include "foundation/core/NumberConversions.h"
#include "record/DMYDates.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"

#include <algorithm>
#include <utility>

void TReadingImport::Write(const QString& line) const
{
    if (FLog)
        FLog(line);
}

void TReadingImport::Start()
{
    FEarliestDT = 0;
    FReadingsAttempted = 0;
    FReadingsConverted = 0;
    FItemMSecs.clear();
    // Without a record the list stays empty; AddReading, however, needs one.
    if (!FPatient)
        return;
    const TSpirometryListReadOnly& timeline = std::as_const(*FPatient).Timeline();
    FItemMSecs.reserve(size_t(timeline.Count()));
    for (int i = 0; i < timeline.Count(); ++i)
        FItemMSecs.push_back(DateTimeToMSecs(timeline.getSpirometryReadOnly(i).DateTime()));
    // AlreadyExists searches by halves and needs ascending order.
    std::sort(FItemMSecs.begin(), FItemMSecs.end());
}

void TReadingImport::KeepEarliest(TDateTime dt)
{
    // 0 stands for no date met yet.
    if (FEarliestDT == 0 || dt < FEarliestDT)
        FEarliestDT = dt;
}

bool TReadingImport::AlreadyExists(TDateTime dt, int number) const
{
    const int64_t at = DateTimeToMSecs(dt);
    // The first item later than a second before dt is the nearest from below.
    const auto nearest = std::upper_bound(FItemMSecs.begin(), FItemMSecs.end(), at - 1000);
    // With at = 5000, items from 4001 to 5999 count as the same time, while 4000 and 6000 do not.
    if (nearest == FItemMSecs.end() || *nearest - at >= 1000)
        return false;
    Write(QStringLiteral("Reading ") + IntToStr(number) + QStringLiteral(" already exists at ")
        + DateTimeToDMYString(dt) + QStringLiteral(", skipping this reading."));
    return true;
}

TSpirometryReading& TReadingImport::AddReading(
    TDateTime dt, const std::vector<float>& values, const std::vector<KDFReadingType>& readingTypes)
{
    TSpirometryReading& added = FPatient->AddReading(dt, values, readingTypes).Editable();
    // Reached only when the record accepted the reading, so a refused one leaves no time behind.
    const int64_t at = DateTimeToMSecs(dt);
    FItemMSecs.insert(std::upper_bound(FItemMSecs.begin(), FItemMSecs.end(), at), at);
    return added;
}

void TReadingImport::Loaded(int number)
{
    Write(QStringLiteral("Loaded Spirometry Reading: ") + IntToStr(number));
    ++FReadingsConverted;
}

QString TReadingImport::Summary() const
{
    return Summary(FReadingsConverted, FReadingsAttempted);
}

QString TReadingImport::Summary(int converted, int attempted)
{
    return IntToStr(converted) + QStringLiteral(" records converted out of ") + IntToStr(attempted);
}
