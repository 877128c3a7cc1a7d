#pragma once

#include "foundation/report/ReportDocumentObject.h"

#include <memory>

class TVaskReportKeepTogetherObject;

// The objects drawn in the header or footer area of every printed page.
class TVaskReportHeaderFooter : public TVaskReportDocumentObjectList
{ };

// A report document: the objects in reading order, with the page header and
// footer. While a keep-together section is open, added objects become its
// members; closing it adds the section as one object. Every misuse of the
// building interface raises EKeepTogetherError and changes nothing.
class TVaskReportDocument : public TVaskReportDocumentObjectList
{
public:
    TVaskReportDocument();
    ~TVaskReportDocument() override;

    // Adds the object to the open section, or appends it. The document (or
    // the section) owns an accepted object.
    void AddItem(TObject* o) override;
    // Empties the objects, header and footer; an open section stays open.
    void Clear() override;

    void StartKeepTogether(bool allowacross, bool allowdown);
    void EndKeepTogether();
    bool KeepingTogether() const { return FKeepTogether != nullptr; }

    TVaskReportHeaderFooter& Header() { return FHeader; }
    const TVaskReportHeaderFooter& Header() const { return FHeader; }
    TVaskReportHeaderFooter& Footer() { return FFooter; }
    const TVaskReportHeaderFooter& Footer() const { return FFooter; }

private:
    TVaskReportHeaderFooter FHeader;
    TVaskReportHeaderFooter FFooter;
    std::unique_ptr<TVaskReportKeepTogetherObject> FKeepTogether;
};
