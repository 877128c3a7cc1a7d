#pragma once

#include "foundation/core/TObject.h"
#include "foundation/core/VerySimpleList.h"

#include <memory>

class TVaskReportCell;
class TVaskReportCommandInterpreter;
class TVaskReportDrawer;
class TVaskReportPosition;
class TVaskReportPositionerFromLastCell;

// The base of everything placed in a report document.
class TVaskReportDocumentObject : public TObject
{
public:
    // Whether the object's width (height) does not depend on where it is placed.
    virtual bool isWidthFixed(TVaskReportDrawer& drawer) = 0;
    virtual bool isHeightFixed(TVaskReportDrawer& drawer) = 0;
    // Whether the width (height) is not measured from an enclosing table.
    virtual bool isWidthTableIndependent(TVaskReportDrawer& drawer) = 0;
    virtual bool isHeightTableIndependent(TVaskReportDrawer& drawer) = 0;
    // Whether the width (height) need not be measured again once the cell's
    // own spacings are known.
    virtual bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) = 0;
    virtual bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) = 0;

    // Moves the position to where the object starts, from the last placed
    // cell's corners.
    virtual void positionObject(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter);
    // Measures the object at the position; see the cells for the outputs.
    virtual void measureObject(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        int& width, int& height, int& totalwidth, int& totalheight,
        TVaskReportCommandInterpreter& interpreter);
    // Draws the object with its cell's top-left at the position, or executes it.
    virtual void drawObject(TVaskReportPosition& position, int width, int height,
        TVaskReportPosition& bottomright, TVaskReportCommandInterpreter& interpreter) = 0;

    // Whether the object is a table with its header, which keep-together
    // sections may not hold; the table object answers true.
    virtual bool isTableObject() const { return false; }

    // One step of the layout walk: position, measure, draw.
    void processObject(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter);
};

// A document object that changes the drawing state at its place in the flow.
class TVaskReportCommandObject : public TVaskReportDocumentObject
{
public:
    bool isWidthFixed(TVaskReportDrawer&) override { return true; }
    bool isHeightFixed(TVaskReportDrawer&) override { return true; }
    bool isWidthTableIndependent(TVaskReportDrawer&) override { return true; }
    bool isHeightTableIndependent(TVaskReportDrawer&) override { return true; }
    bool isWidthSpacingIndependent(TVaskReportDrawer&) override { return true; }
    bool isHeightSpacingIndependent(TVaskReportDrawer&) override { return true; }

    void drawObject(TVaskReportPosition& position, int width, int height, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter) override;

    virtual void executeCommand(
        TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) = 0;
};

// An ordered, owning list of document objects. Every form of Add goes
// through the list's AddItem, which a document overrides.
class TVaskReportDocumentObjectList : public TVerySimpleListOf<TVaskReportDocumentObject>
{
public:
    using TVerySimpleListOf<TVaskReportDocumentObject>::Add;
    // Takes the object over once the list has accepted it; an object the
    // list refuses is freed with the exception.
    void Add(std::unique_ptr<TVaskReportDocumentObject> docobject)
    {
        AddItem(docobject.get());
        docobject.release();
    }
    // Adds a display object made of the cell and its positioner.
    void Add(
        std::unique_ptr<TVaskReportCell> cell, std::unique_ptr<TVaskReportPositionerFromLastCell> positioner);
};
