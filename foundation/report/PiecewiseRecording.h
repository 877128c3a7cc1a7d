#pragma once

#include <QPaintDevice>

#include <memory>

class QPaintEngine;
class TVaskReportPicture;

// A paint device that records what a painter draws on it into a report
// picture in pieces, for pictures that pages show a part of at a time (a
// graph split across pages). Each piece is a stretch of the drawing, in the
// order it was drawn, that inks inside a known rectangle at most an inch
// across and four inches down; it begins with the drawing state in force as
// the painter set it. When the painter ends, the pieces lie on the picture
// as layers (over the layers it has, beneath its own recording), so that a
// page laying part of the picture takes only the pieces that reach its part
// (PictureWithin, ReportPicture.h): what a page holds grows with its part of
// the picture, not with the whole.
//
// The picture plays as if the painter had drawn on it directly: each piece
// records the same commands a painter on the picture would have, in the same
// order. The device reports the picture's resolution and size.
class TPiecewiseRecording : public QPaintDevice
{
public:
    // The picture must outlive the painter opened on the device; a device
    // records one painting.
    explicit TPiecewiseRecording(TVaskReportPicture& picture);
    ~TPiecewiseRecording() override;
    TPiecewiseRecording(const TPiecewiseRecording&) = delete;
    TPiecewiseRecording& operator=(const TPiecewiseRecording&) = delete;

    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class TEngine;
    TVaskReportPicture& FPicture;
    std::unique_ptr<TEngine> FEngine;
};
