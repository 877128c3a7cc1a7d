#pragma once

#include "foundation/report/ReportCell.h"
#include "foundation/report/ReportSplitPermission.h"

// The four measuring families of cells.

// A cell whose size is known whatever the position; the leaf cell gives it.
class TVaskReportFixedSizeCell : public TVaskReportCell
{
public:
    bool isWidthFixed(TVaskReportDrawer&) override { return true; }
    bool isHeightFixed(TVaskReportDrawer&) override { return true; }
    bool isWidthSpacingIndependent(TVaskReportDrawer&) override { return true; }
    bool isHeightSpacingIndependent(TVaskReportDrawer&) override { return true; }
    bool isWidthTableIndependent(TVaskReportDrawer&) override { return true; }
    bool isHeightTableIndependent(TVaskReportDrawer&) override { return true; }
};

// A cell sized by its static content (text, picture, bitmap), with the
// builder's permission to be cut by page edges.
class TVaskReportSizeToStaticContentCell : public TVaskReportSplitPermission<TVaskReportFixedSizeCell>
{
public:
    using TVaskReportSplitPermission<TVaskReportFixedSizeCell>::TVaskReportSplitPermission;
};

// A cell with no size of its own: its width and height are values of a
// measurement type. The height is converted with the horizontal quantities,
// like a width (a percentage is a share of the page's width). Page edges
// may always cut it.
class TVaskReportNoNaturalSizeCell : public TVaskReportCell
{
public:
    TVaskReportNoNaturalSizeCell(int width, int height, TVaskReportNNSMeasurementType widthType,
        TVaskReportNNSMeasurementType heightType)
        : FHeightType(heightType)
        , FWidthType(widthType)
        , FHeightValue(height)
        , FWidthValue(width)
    { }

    bool isWidthFixed(TVaskReportDrawer& drawer) override { return isFixedType(drawer, FWidthType); }
    bool isHeightFixed(TVaskReportDrawer& drawer) override { return isFixedType(drawer, FHeightType); }
    bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) override
    {
        return isSpacingIndependentWidthType(drawer, FWidthType);
    }
    bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) override
    {
        return isSpacingIndependentHeightType(drawer, FHeightType);
    }
    bool isWidthTableIndependent(TVaskReportDrawer& drawer) override
    {
        return isTableIndependentWidthType(drawer, FWidthType);
    }
    bool isHeightTableIndependent(TVaskReportDrawer& drawer) override
    {
        return isTableIndependentHeightType(drawer, FHeightType);
    }
    bool isSplitAcrossAllowed() override { return true; }
    bool isSplitDownAllowed() override { return true; }
    int getWidth(TVaskReportPosition& position) override
    {
        return widthToPixels(position, FWidthType, FWidthValue);
    }
    int getHeight(TVaskReportPosition& position) override
    {
        return widthToPixels(position, FHeightType, FHeightValue);
    }

    TVaskReportNNSMeasurementType HeightType() const { return FHeightType; }
    void setHeightType(TVaskReportNNSMeasurementType value) { FHeightType = value; }
    TVaskReportNNSMeasurementType WidthType() const { return FWidthType; }
    void setWidthType(TVaskReportNNSMeasurementType value) { FWidthType = value; }
    int HeightValue() const { return FHeightValue; }
    void setHeightValue(int value) { FHeightValue = value; }
    int WidthValue() const { return FWidthValue; }
    void setWidthValue(int value) { FWidthValue = value; }

private:
    TVaskReportNNSMeasurementType FHeightType;
    TVaskReportNNSMeasurementType FWidthType;
    int FHeightValue;
    int FWidthValue;
};

// A no-natural-size cell with the builder's permission to be cut by page edges.
class TVaskReportNoNaturalSizeSplitCell : public TVaskReportSplitPermission<TVaskReportNoNaturalSizeCell>
{
public:
    TVaskReportNoNaturalSizeSplitCell(int width, int height, TVaskReportNNSMeasurementType widthType,
        TVaskReportNNSMeasurementType heightType, bool allowSplitAcross, bool allowSplitDown)
        : TVaskReportSplitPermission(allowSplitAcross, allowSplitDown, width, height, widthType, heightType)
    { }
};
