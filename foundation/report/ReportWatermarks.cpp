/*
 * Keeps page background bitmaps with their aspect measures and finds the one closest in shape to a
 * page. Each measure is computed when its bitmap is set, so the search only compares numbers.
 */
#include "foundation/report/ReportWatermarks.h"

#include "foundation/core/VaskSysUtils.h"

#include <cmath>

void TVaskReportWatermark::setWatermark(const QImage& bitmap)
{
    if (bitmap.width() == 0 || bitmap.height() == 0)
        return;
    FWatermark = bitmap;
    FAspectRatio = ::AspectRatio(bitmap.width(), bitmap.height());
}

void TVaskReportWatermarks::setWatermarks(const TVaskReportBitmaps& bitmaps)
{
    Clear();
    SetFreeObjects(true);
    for (const QImage& bitmap : bitmaps)
        Add(bitmap);
}

void TVaskReportWatermarks::setWatermarks(const TVaskReportWatermarks& other)
{
    // Collected before the list is cleared, so that setting a list from itself does not lose its
    // bitmaps.
    const TVaskReportBitmaps bitmaps = other.Bitmaps();
    setWatermarks(bitmaps);
}

TVaskReportBitmaps TVaskReportWatermarks::Bitmaps() const
{
    TVaskReportBitmaps bitmaps;
    for (int i = 0; i < Count(); ++i)
        bitmaps.append(getByIndex(i)->Watermark());
    return bitmaps;
}

int TVaskReportWatermarks::getBestWatermarkIndex(int width, int height) const
{
    if (width == 0 || height == 0 || Count() == 0)
        return -1;
    const float measure = ::AspectRatio(width, height);
    float best = 1000;
    int answer = -1;
    for (int i = 0; i < Count(); ++i) {
        const float distance = std::fabs(measure - getByIndex(i)->AspectRatio());
        // With measures 0.5 and -0.5 and a square page at 0, both distances are 0.5 and index 1 is
        // chosen.
        if (distance <= best) {
            best = distance;
            answer = i;
        }
    }
    return answer;
}
