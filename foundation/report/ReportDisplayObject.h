#pragma once

#include "foundation/report/ReportDocumentObject.h"
#include "foundation/report/ReportPositioners.h"

#include <QString>

#include <memory>

// One cell with the positioner that says where it goes relative to the cell
// placed before it. Its size answers are the cell's.
class TVaskReportDisplayObject : public TVaskReportDocumentObject
{
public:
    // Takes both over.
    TVaskReportDisplayObject(std::unique_ptr<TVaskReportCell> celltodraw,
        std::unique_ptr<TVaskReportPositionerFromLastCell> cellpositioner);
    ~TVaskReportDisplayObject() override;

    bool isWidthFixed(TVaskReportDrawer& drawer) override;
    bool isHeightFixed(TVaskReportDrawer& drawer) override;
    bool isWidthTableIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightTableIndependent(TVaskReportDrawer& drawer) override;
    bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) override;

    // The positioner sets the position from the last cell's corners.
    void positionObject(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter) override;
    // Prepares the cell and places it at the position (measuring only).
    void measureObject(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        int& width, int& height, int& totalwidth, int& totalheight,
        TVaskReportCommandInterpreter& interpreter) override;
    // Draws the cell and raises the page's drawing extent to the bottom-right corner.
    void drawObject(TVaskReportPosition& position, int width, int height, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter) override;

    TVaskReportCell& Cell() const { return *FCell; }
    TVaskReportPositionerFromLastCell& Positioner() const { return *FPositioner; }
    QString Name() const;
    void setName(const QString& name);

private:
    std::unique_ptr<TVaskReportCell> FCell;
    std::unique_ptr<TVaskReportPositionerFromLastCell> FPositioner;
};

// A display object of the cell with the positioner CreatePositioner builds.
std::unique_ptr<TVaskReportDisplayObject> CreateDisplayObject(std::unique_ptr<TVaskReportCell> cell,
    TVaskReportPositionFromCellType positionType, TVaskReportChangePositionTypes modifiers);
