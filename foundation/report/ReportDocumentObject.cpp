/*
 * Carries one document object through a layout step and turns a bare cell into a list entry.
 * processObject fixes the sequence of position, measure and draw, and subclasses fill in the
 * stages. The positions travel by reference, so the next object continues from what this one left.
 */
#include "foundation/report/ReportDocumentObject.h"

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportPositioners.h"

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
    // The sizes start at zero because the default measureObject leaves them untouched.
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
    // A command that keeps the default position and measure stages runs at the position the
    // previous object left.
    executeCommand(position, interpreter);
}

void TVaskReportDocumentObjectList::Add(
    std::unique_ptr<TVaskReportCell> cell, std::unique_ptr<TVaskReportPositionerFromLastCell> positioner)
{
    // Ends in AddItem like the other Add, so an open keep-together section receives the cell too.
    Add(std::make_unique<TVaskReportDisplayObject>(std::move(cell), std::move(positioner)));
}
