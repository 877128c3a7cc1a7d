#include "foundation/report/ReportDocumentObject.h"

#include "foundation/core/Exceptions.h"

void TVaskReportDocumentObject::positionObject(TVaskReportPosition&, TVaskReportPosition&,
    TVaskReportPosition&, TVaskReportPosition&, TVaskReportPosition&, TVaskReportCommandInterpreter&)
{ }

void TVaskReportDocumentObject::measureObject(TVaskReportPosition&, TVaskReportPosition&,
    TVaskReportPosition&, TVaskReportPosition&, TVaskReportPosition&, int&, int&, int&, int&,
    TVaskReportCommandInterpreter&)
{ }

void TVaskReportDocumentObject::processObject(TVaskReportPosition& position, TVaskReportPosition& start,
    TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
    TVaskReportCommandInterpreter& interpreter)
{
    int width = 0;
    int height = 0;
    int totalwidth = 0;
    int totalheight = 0;
    positionObject(position, start, topright, bottomleft, bottomright, interpreter);
    measureObject(position, start, topright, bottomleft, bottomright, width, height, totalwidth, totalheight,
        interpreter);
    drawObject(position, width, height, bottomright, interpreter);
}

void TVaskReportCommandObject::drawObject(
    TVaskReportPosition& position, int, int, TVaskReportPosition&, TVaskReportCommandInterpreter& interpreter)
{
    executeCommand(position, interpreter);
}

TVaskReportDocumentObjectList::TVaskReportDocumentObjectList() = default;
TVaskReportDocumentObjectList::~TVaskReportDocumentObjectList() = default;

TVaskReportDocumentObject* TVaskReportDocumentObjectList::getByIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw EVaskListException(QStringLiteral("%1 item %2 is not available, possible range is %3 to %4")
                                     .arg(ClassName())
                                     .arg(index)
                                     .arg(0)
                                     .arg(Count() - 1));
    return FItems[size_t(index)].get();
}

void TVaskReportDocumentObjectList::AddObject(std::unique_ptr<TVaskReportDocumentObject> docobject)
{
    FItems.push_back(std::move(docobject));
}
