#pragma once

#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportCommandInterpreter.h"
#include "foundation/report/ReportDocumentObject.h"
#include "foundation/report/ReportPosition.h"
#include "foundation/report/ReportPositioners.h"
#include "foundation/report/ReportSplitPermission.h"

#include <memory>
#include <vector>

class TVaskReportDocumentObjectList;

// A cell that lays out document objects of its own. Contained command
// objects run through the container's interpreter, which takes the drawer of
// the position at every arrangement.
class TVaskReportContainerCell : public TVaskReportSplitPermission<TVaskReportCell>
{
public:
    using TVaskReportSplitPermission<TVaskReportCell>::TVaskReportSplitPermission;

    // Lays the contents out with their top-left at the position.
    virtual void arrange(TVaskReportPosition& position);

protected:
    TVaskReportCommandInterpreter& interpreter() { return Finterpreter; }
    // Where the last arrangement was made; a container is drawn there.
    const TVaskReportPosition& ArrangedAt() const { return FArrangedAt; }

private:
    TVaskReportCommandInterpreter Finterpreter{nullptr};
    TVaskReportPosition FArrangedAt;
};

// One contained object with its last measurement, in absolute page positions.
class TVaskReportContainedDocumentObjectData : public TObject
{
public:
    explicit TVaskReportContainedDocumentObjectData(std::unique_ptr<TVaskReportDocumentObject> docobj)
        : FDocObj(std::move(docobj))
    { }

    TVaskReportDocumentObject& DocumentObject() const { return *FDocObj; }
    // Replaces the object, freeing the old one.
    void setDocumentObject(std::unique_ptr<TVaskReportDocumentObject> docobj) { FDocObj = std::move(docobj); }
    // Forgets the last measurement.
    void clearMeasurement();

    // Where the object's box was measured (its start, before spacing).
    TVaskReportPosition FTopLeftPosition;
    // The corners of its total box.
    TVaskReportPosition FTopRightPosition;
    TVaskReportPosition FBotLeftPosition;
    TVaskReportPosition FBotRightPosition;
    // Its cell's top-left after spacing and page push.
    TVaskReportPosition FCellPosition;
    int FCellHeight = -1;
    int FCellWidth = -1;
    // The size with spacings; -1 when not measured.
    int FTotalHeight = -1;
    int FTotalWidth = -1;

private:
    std::unique_ptr<TVaskReportDocumentObject> FDocObj;
};

class TVaskReportContainedCellDataList : public TVerySimpleListOf<TVaskReportContainedDocumentObjectData>
{ };

// A container of a list of objects, each measured where the arrangement puts
// it and drawn where it was measured. A measurement is kept while the object
// is measured again at the same place and depends on no table.
class TVaskReportContainerListCell : public TVaskReportContainerCell
{
public:
    TVaskReportContainerListCell(bool allowSplitAcross, bool allowSplitDown,
        std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects);

    bool isWidthFixed(TVaskReportDrawer& drawer) override;
    bool isHeightFixed(TVaskReportDrawer& drawer) override;
    bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isWidthTableIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightTableIndependent(TVaskReportDrawer& drawer) override;
    // Forgets every contained display object's measurement.
    void prepareLayout(TVaskReportDrawer& drawer) override;
    // Draws every object where the last arrangement measured it; the
    // container must be drawn where it was measured.
    void Draw(TVaskReportPosition& position, int width, int height) override;

    const TVaskReportContainedCellDataList& CellDataList() const { return FCellDataList; }
    // Measures one object with its box starting at the position moved by (dx, dy).
    void measureChild(
        TVaskReportContainedDocumentObjectData& data, TVaskReportPosition& position, int dx, int dy);

protected:
    // The room an object took in the last measurement; an object that was
    // never measured (a command) takes none.
    static int TakenWidth(const TVaskReportContainedDocumentObjectData& data);
    static int TakenHeight(const TVaskReportContainedDocumentObjectData& data);

    TVaskReportContainedCellDataList FCellDataList;

private:
    TVaskReportPosition FTempPos;
};

// Objects side by side, left to right.
class TVaskReportHorizontalList : public TVaskReportContainerListCell
{
public:
    using TVaskReportContainerListCell::TVaskReportContainerListCell;

    void arrange(TVaskReportPosition& position) override;
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;

private:
    int FHeight = 0;
    int FWidth = 0;
};

// Objects one under the other.
class TVaskReportVerticalList : public TVaskReportContainerListCell
{
public:
    using TVaskReportContainerListCell::TVaskReportContainerListCell;

    void arrange(TVaskReportPosition& position) override;
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;

private:
    int FHeight = 0;
    int FWidth = 0;
};

// Objects flowing left to right in rows of a given width; an object that
// would pass the width starts a new row.
class TVaskReportArrangeHorizontal : public TVaskReportContainerListCell
{
public:
    TVaskReportArrangeHorizontal(TVaskReportNNSMeasurementType widthType, int widthValue,
        bool allowSplitAcross, bool allowSplitDown,
        std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects);

    bool isWidthFixed(TVaskReportDrawer& drawer) override { return isFixedType(drawer, FWidthType); }
    void arrange(TVaskReportPosition& position) override;
    int getWidth(TVaskReportPosition& position) override;
    int getHeight(TVaskReportPosition& position) override;

    TVaskReportNNSMeasurementType WidthType() const { return FWidthType; }
    void setWidthType(TVaskReportNNSMeasurementType value) { FWidthType = value; }
    int WidthValue() const { return FWidthValue; }
    void setWidthValue(int value) { FWidthValue = value; }

private:
    TVaskReportNNSMeasurementType FWidthType;
    int FWidthValue;
    int FHeight = 0;
};

std::unique_ptr<TVaskReportHorizontalList> CreateHorizontalList(bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects);
std::unique_ptr<TVaskReportVerticalList> CreateVerticalList(bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects);
std::unique_ptr<TVaskReportArrangeHorizontal> CreateArrangeHorizontal(TVaskReportNNSMeasurementType widthType,
    int widthValue, bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects);
// Creates the wrapping cell, appends it to the document with the positioner
// CreatePositioner builds, and returns it (the document owns it).
TVaskReportArrangeHorizontal& AddArrangeHorizontal(TVaskReportDocumentObjectList& document,
    TVaskReportNNSMeasurementType widthType, int widthValue, TVaskReportPositionFromCellType positionType,
    TVaskReportChangePositionTypes modifiers, bool allowSplitAcross, bool allowSplitDown,
    std::vector<std::unique_ptr<TVaskReportDocumentObject>> objects);
