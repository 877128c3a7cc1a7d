#include "foundation/report/ReportWatermarks.h"

#include "foundation/core/Exceptions.h"

#include <cmath>

float ReportAspectMeasure(int width, int height)
{
    float measure = float(width) / float(height) - 1.0f;
    if (measure < 0)
        measure = 1.0f - float(height) / float(width);
    return measure;
}

void TVaskReportWatermark::setWatermark(const QImage& bitmap)
{
    if (bitmap.width() == 0 || bitmap.height() == 0)
        return;
    FWatermark = bitmap;
    FAspectRatio = ReportAspectMeasure(bitmap.width(), bitmap.height());
}

void TVaskReportWatermarks::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EVaskListException(QStringLiteral("%1 item %2 is not available, possible range is %3 to %4")
                                     .arg(ClassName())
                                     .arg(index)
                                     .arg(0)
                                     .arg(Count() - 1));
}

const TVaskReportWatermark& TVaskReportWatermarks::getByIndex(int index) const
{
    checkIndex(index);
    return FItems[size_t(index)];
}

void TVaskReportWatermarks::setByIndex(int index, const TVaskReportWatermark& watermark)
{
    checkIndex(index);
    FItems[size_t(index)] = watermark;
}

void TVaskReportWatermarks::Insert(int index, const TVaskReportWatermark& watermark)
{
    if (index < 0 || index > Count())
        checkIndex(index);
    FItems.insert(FItems.begin() + index, watermark);
}

void TVaskReportWatermarks::setWatermarks(const TVaskReportBitmaps& bitmaps)
{
    FItems.clear();
    for (const QImage& bitmap : bitmaps)
        Add(bitmap);
}

void TVaskReportWatermarks::setWatermarks(const TVaskReportWatermarks& other)
{
    const TVaskReportBitmaps bitmaps = other.Bitmaps();
    setWatermarks(bitmaps);
}

TVaskReportBitmaps TVaskReportWatermarks::Bitmaps() const
{
    TVaskReportBitmaps bitmaps;
    for (const TVaskReportWatermark& watermark : FItems)
        bitmaps.append(watermark.Watermark());
    return bitmaps;
}

int TVaskReportWatermarks::getBestWatermarkIndex(int width, int height) const
{
    if (width == 0 || height == 0 || FItems.empty())
        return -1;
    const float measure = ReportAspectMeasure(width, height);
    float best = 1000;
    int answer = -1;
    for (int i = 0; i < Count(); ++i) {
        const float distance = std::fabs(measure - FItems[size_t(i)].AspectRatio());
        if (distance <= best) {
            best = distance;
            answer = i;
        }
    }
    return answer;
}
