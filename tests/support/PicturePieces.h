#pragma once

#include "foundation/report/ReportPicture.h"

// The pieces of recordings made in pieces that a picture holds, in its
// layers and theirs (PiecewiseRecording.h).
inline int PieceCount(const QPicture& picture)
{
    const auto* layered = dynamic_cast<const TVaskReportPicture*>(&picture);
    if (layered == nullptr)
        return 0;
    int count = 0;
    for (const TVaskReportPicture::TLayer& layer : layered->Layers())
        count += layer.Bounds ? 1 : PieceCount(*layer.Picture);
    return count;
}
