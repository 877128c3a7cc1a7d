#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportTypes.h"

#include <vector>

// The aspect measure of a picture: 0 for a square, positive for wide and
// negative for tall ones, symmetric (2:1 gives 1, 1:2 gives -1).
float ReportAspectMeasure(int width, int height);

// A bitmap printed behind a page, with its aspect measure.
class TVaskReportWatermark : public TObject
{
public:
    TVaskReportWatermark() = default;
    explicit TVaskReportWatermark(const QImage& bitmap) { setWatermark(bitmap); }

    float AspectRatio() const { return FAspectRatio; }
    const QImage& Watermark() const { return FWatermark; }
    // A bitmap with a zero side changes nothing.
    void setWatermark(const QImage& bitmap);

private:
    float FAspectRatio = 0;
    QImage FWatermark;
};

// The watermarks of a page or of a drawer; the page picks the one whose
// shape is nearest its own.
class TVaskReportWatermarks : public TObject
{
public:
    int Count() const { return int(FItems.size()); }
    const TVaskReportWatermark& getByIndex(int index) const;
    void setByIndex(int index, const TVaskReportWatermark& watermark);
    void Add(const TVaskReportWatermark& watermark) { FItems.push_back(watermark); }
    void Add(const QImage& bitmap) { FItems.emplace_back(bitmap); }
    void Insert(int index, const TVaskReportWatermark& watermark);
    void Clear() { FItems.clear(); }

    // Empties the list and adds one watermark per bitmap, in order.
    void setWatermarks(const TVaskReportBitmaps& bitmaps);
    // Empties the list and adds a watermark for the bitmap of each of the other list's.
    void setWatermarks(const TVaskReportWatermarks& other);
    // The bitmaps, in order.
    TVaskReportBitmaps Bitmaps() const;

    // The index of the watermark whose aspect measure is nearest a page of
    // this size (later ones win ties); -1 for an empty list or a zero side.
    int getBestWatermarkIndex(int width, int height) const;

private:
    void checkIndex(int index) const;

    std::vector<TVaskReportWatermark> FItems;
};
