/*
 * Fills the options with their defaults, deep-copies pick lists, chooses the watermark whose shape
 * best fits a drawing area and holds the instance the program shares. TarvoOptions makes that
 * instance on demand through ResetTarvoOptions, which sets the defaults before storing it. A later
 * reset destroys the old object, so references taken from TarvoOptions must not be kept across
 * one.
 */
#include "record/TarvoOptions.h"

#include "foundation/core/CheckedInt.h"
#include "foundation/core/Exceptions.h"
#include "foundation/core/VaskSysUtils.h"

#include <cmath>
#include <memory>

void TKeyNameValues::Copy(const TKeyNameValues& knvs)
{
    FKeyName = knvs.FKeyName;
    FRestrictEntry = knvs.FRestrictEntry;
    setValues(knvs.FValues);
}

void TKeyNameValues::setValues(const PlatformStringList& list)
{
    FValues.Clear();
    FValues.AddStrings(list);
}

TObject* TKeyNameValuesList::FCreateObjectAndAssign(const TObject* a) const
{
    // The unique_ptr frees the new object if Copy throws; release then hands ownership to the
    // caller.
    auto copy = std::make_unique<TKeyNameValues>();
    copy->Copy(*static_cast<const TKeyNameValues*>(a));
    return copy.release();
}

void TTarvoOptions::SetDefault()
{
    FHideComplexScores = false;
    FHideHourlyErrorBars = true;
    FHideTimepointV195Line = true;
    FHideTimepointV295Line = true;
    FSPCMsPerDay = 3.0f;
    FSPCMsPerReadingInterval = 1.0f;
    FSPDaysPerPage = 7;
    FSPDaysPerPageWidth = 14;
    FSPGraphsPerPageHeight = 2;
    FSPUsePageScaling = true;
    FUIMode = uimBasic;
    FKeyNameValues.Clear();
}

void TTarvoOptions::setHalfScaleBitmapLength(int l)
{
    if (l < 0)
        throw ERangeError();
    FHalfScaleBitmaps.resize(l);
}

void TTarvoOptions::setHalfScaleBitmap(int i, const QImage& bitmap)
{
    CheckIndex(i, FHalfScaleBitmaps.size());
    FHalfScaleBitmaps[i] = bitmap;
}

const QImage& TTarvoOptions::HalfScaleBitmap(int32_t w, int32_t h) const
{
    const float target = AspectRatio(w, h);
    float best = 10000;
    const QImage* chosen = nullptr;
    for (const QImage& bitmap : FHalfScaleBitmaps) {
        const float distance = std::fabs(target - AspectRatio(bitmap.width(), bitmap.height()));
        // The strict comparison keeps the first of equally near bitmaps: distances 0.5, 0.2 and
        // 0.2 choose the second.
        if (distance < best) {
            best = distance;
            chosen = &bitmap;
        }
    }
    if (!chosen)
        throw Exception(QStringLiteral("No half scale bitmap could be found"));
    // Refers into FHalfScaleBitmaps, so it is valid only until that array is changed.
    return *chosen;
}

namespace {

std::unique_ptr<TTarvoOptions>& Instance()
{
    static std::unique_ptr<TTarvoOptions> instance;
    return instance;
}

} // namespace

TTarvoOptions& TarvoOptions()
{
    if (!Instance())
        ResetTarvoOptions();
    return *Instance();
}

void ResetTarvoOptions()
{
    // Built completely before the swap: if this throws, the former instance stays in place.
    auto fresh = std::make_unique<TTarvoOptions>();
    fresh->SetDefault();
    Instance() = std::move(fresh);
}
