#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportTypes.h"

// A bitmap printed behind a page, with its aspect measure (0 for a square,
// positive for wide and negative for tall ones, as AspectRatio).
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
class TVaskReportWatermarks : public TVerySimpleListOf<TVaskReportWatermark>
{
public:
    using TVerySimpleListOf<TVaskReportWatermark>::Add;
    // Wraps the bitmap in a new watermark.
    void Add(const QImage& bitmap) { Add(new TVaskReportWatermark(bitmap)); }

    // Empties the list, makes it own its watermarks and adds one per bitmap, in order.
    void setWatermarks(const TVaskReportBitmaps& bitmaps);
    // Empties the list and adds a new watermark for the bitmap of each of the other list's.
    void setWatermarks(const TVaskReportWatermarks& other);
    // The bitmaps, in order.
    TVaskReportBitmaps Bitmaps() const;

    // The index of the watermark whose aspect measure is nearest a page of
    // this size (later ones win ties); -1 for an empty list or a zero side.
    int getBestWatermarkIndex(int width, int height) const;
};
