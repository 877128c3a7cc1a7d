#pragma once

class TWorkExposureListReadOnly;
class TCustomTimelineListReadOnly;

// What the timeline items' XML forms need of the record that holds them: a
// start-work marker is written and read by the description of its work
// exposure, a custom value by the description of its custom timeline. The
// patient record implements it; tests hand in small stand-ins.
class ITimelineItemRecord
{
public:
    virtual ~ITimelineItemRecord() = default;

    // The work exposures of the record's interpretation settings.
    virtual const TWorkExposureListReadOnly& ItemWorkExposures() const = 0;
    // The custom timelines of the record's demographic header.
    virtual const TCustomTimelineListReadOnly& ItemCustomTimelines() const = 0;
};
