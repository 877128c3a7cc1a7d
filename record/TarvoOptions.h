#pragma once

#include "foundation/core/PlatformStringList.h"
#include "foundation/core/TObject.h"
#include "foundation/core/VerySimpleList.h"
#include "record/TarvoEnumerations.h"

#include <QImage>
#include <QList>
#include <QString>

#include <cstdint>

// Watermark bitmaps of several shapes (the report engine's bitmap list type).
using TWatermarkArray = QList<QImage>;

// One pick list for a supplemental-information item: the values offered
// when the item named KeyName is typed in.
class TKeyNameValues : public TObject
{
public:
    const QString& KeyName() const { return FKeyName; }
    void SetKeyName(const QString& keyName) { FKeyName = keyName; }
    // True: only the listed values may be chosen; false: they are
    // suggestions and free text is allowed.
    bool RestrictEntry() const { return FRestrictEntry; }
    void SetRestrictEntry(bool restrictEntry) { FRestrictEntry = restrictEntry; }

    // Takes over the key name, the restrict flag and all values of knvs.
    void Copy(const TKeyNameValues& knvs);

    // The values in order. An index out of range raises the string list's
    // EStringListError "List index out of bounds (<i>)".
    int GetCount() const { return FValues.Count(); }
    const QString& getValue(int i) const { return FValues.Strings(i); }
    void setValue(int i, const QString& s) { FValues.SetStrings(i, s); }
    void AddValue(const QString& v) { FValues.Add(v); }
    void DeleteValue(int i) { FValues.Delete(i); }
    // Replaces all values by a copy of the list's lines.
    void setValues(const PlatformStringList& list);
    const PlatformStringList& Values() const { return FValues; }

private:
    QString FKeyName;
    bool FRestrictEntry = false;
    PlatformStringList FValues;
};

// The pick lists; owns them. Copying a list that owns its pick lists
// duplicates every one of them.
class TKeyNameValuesList : public TVerySimpleListOf<TKeyNameValues, TVerySimpleListWithCopy>
{
protected:
    TObject* FCreateObjectAndAssign(const TObject* a) const override;
};

// The user's display and analysis preferences, consulted by graphs, reports
// and the demographic header. The application shell loads them from the
// settings at start-up (after SetDefault) and saves them at shut-down;
// only the options dialog and the pick-list editor change them otherwise.
class TTarvoOptions : public TObject
{
public:
    // Every field zero or false and no pick lists, until SetDefault.
    TTarvoOptions() = default;

    // HideComplexScores false, the three other hide flags true, SPCMsPerDay 3,
    // SPCMsPerReadingInterval 1, SPDaysPerPage 7, SPDaysPerPageWidth 14,
    // SPGraphsPerPageHeight 2, SPUsePageScaling true, UIMode uimBasic, no
    // pick lists. The half-scale bitmaps are left as they are.
    void SetDefault();

    // Leave the complex (work/rest pattern) scores out of reports.
    bool HideComplexScores() const { return FHideComplexScores; }
    void SetHideComplexScores(bool v) { FHideComplexScores = v; }
    // Leave the error bars out of the hourly graphs.
    bool HideHourlyErrorBars() const { return FHideHourlyErrorBars; }
    void SetHideHourlyErrorBars(bool v) { FHideHourlyErrorBars = v; }
    // Leave the 95 % line of the first / second timepoint comparison out.
    bool HideTimepointV195Line() const { return FHideTimepointV195Line; }
    void SetHideTimepointV195Line(bool v) { FHideTimepointV195Line = v; }
    bool HideTimepointV295Line() const { return FHideTimepointV295Line; }
    void SetHideTimepointV295Line(bool v) { FHideTimepointV295Line = v; }

    // Serial plot geometry: centimetres per day and per reading interval,
    // days per screen, days per printed page width, graphs per printed page
    // height, and whether to scale to the page.
    float SPCMsPerDay() const { return FSPCMsPerDay; }
    void SetSPCMsPerDay(float v) { FSPCMsPerDay = v; }
    float SPCMsPerReadingInterval() const { return FSPCMsPerReadingInterval; }
    void SetSPCMsPerReadingInterval(float v) { FSPCMsPerReadingInterval = v; }
    int32_t SPDaysPerPage() const { return FSPDaysPerPage; }
    void SetSPDaysPerPage(int32_t v) { FSPDaysPerPage = v; }
    int32_t SPDaysPerPageWidth() const { return FSPDaysPerPageWidth; }
    void SetSPDaysPerPageWidth(int32_t v) { FSPDaysPerPageWidth = v; }
    int32_t SPGraphsPerPageHeight() const { return FSPGraphsPerPageHeight; }
    void SetSPGraphsPerPageHeight(int32_t v) { FSPGraphsPerPageHeight = v; }
    bool SPUsePageScaling() const { return FSPUsePageScaling; }
    void SetSPUsePageScaling(bool v) { FSPUsePageScaling = v; }

    // The user-interface mode. The stored value is kept but never answered:
    // GetUIMode is always uimBasic, so commands and settings of the advanced
    // and research levels stay out of reach, and the shell saves uimBasic.
    void SetUIMode(TTarvoUIMode mode) { FUIMode = mode; }
    TTarvoUIMode GetUIMode() const { return uimBasic; }
    // GetUIMode() >= mode: true for uimBasic only.
    bool checkUIMode(TTarvoUIMode mode) const { return GetUIMode() >= mode; }
    // GetUIMode() <= mode: always true.
    bool checkUIModeAtMost(TTarvoUIMode mode) const { return GetUIMode() <= mode; }

    // The watermark bitmaps drawn over graphs of half-scale records, of
    // several aspect ratios.
    const TWatermarkArray& HalfScaleBitmaps() const { return FHalfScaleBitmaps; }
    // Resizes the array to l entries; new entries are empty (null) images.
    void setHalfScaleBitmapLength(int l);
    // Replaces entry i; an index out of range raises ERangeError.
    void setHalfScaleBitmap(int i, const QImage& bitmap);
    // The bitmap whose aspect ratio (AspectRatio) is nearest that of a
    // drawing area w wide and h high; of equally near ones the first.
    // Raises Exception "No half scale bitmap could be found" when there are
    // none, and "Width or height 0 when trying to find aspect ratio." for a
    // zero side of the area or of a bitmap.
    const QImage& HalfScaleBitmap(int32_t w, int32_t h) const;

    // The pick lists for supplemental information.
    TKeyNameValuesList& KeyNameValues() { return FKeyNameValues; }
    const TKeyNameValuesList& KeyNameValues() const { return FKeyNameValues; }

private:
    bool FHideComplexScores = false;
    bool FHideHourlyErrorBars = false;
    bool FHideTimepointV195Line = false;
    bool FHideTimepointV295Line = false;
    float FSPCMsPerDay = 0;
    float FSPCMsPerReadingInterval = 0;
    int32_t FSPDaysPerPage = 0;
    int32_t FSPDaysPerPageWidth = 0;
    int32_t FSPGraphsPerPageHeight = 0;
    bool FSPUsePageScaling = false;
    TTarvoUIMode FUIMode = uimBasic;
    TWatermarkArray FHalfScaleBitmaps;
    TKeyNameValuesList FKeyNameValues;
};

// The one instance for the whole run (main thread only). It is created on
// first use, with its defaults set, so that code running before the shell
// has loaded the settings sees the defaults rather than zeros.
TTarvoOptions& TarvoOptions();
// Replaces the instance by a new one with its defaults, for tests.
void ResetTarvoOptions();
