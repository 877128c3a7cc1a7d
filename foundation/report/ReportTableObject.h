#pragma once

#include "foundation/report/ReportDocumentObject.h"
#include "foundation/report/ReportKeepTogether.h"
#include "foundation/report/ReportPositioners.h"

#include <memory>

class TVaskReportTableCell;

// A table placed in a document with its header objects (a title, column
// headings). The header is drawn once, in front of the table, and kept on
// the page of the table's first rows (columns): when the rows (columns) to
// keep would start on another page, header and table move there together.
class TVaskReportTableObject : public TVaskReportDocumentObject
{
public:
    // The table wrapped in a display object with the positioner
    // CreatePositioner builds; nothing kept with the header.
    TVaskReportTableObject(TVaskReportPositionFromCellType positionertype,
        std::unique_ptr<TVaskReportTableCell> table, TVaskReportChangePositionTypes PositionModifiers);
    ~TVaskReportTableObject() override;

    bool isWidthFixed(TVaskReportDrawer& drawer) override;
    bool isHeightFixed(TVaskReportDrawer& drawer) override;
    bool isWidthTableIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightTableIndependent(TVaskReportDrawer& drawer) override;
    bool isWidthSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isHeightSpacingIndependent(TVaskReportDrawer& drawer) override;
    bool isTableObject() const override { return true; }

    // Lays the header and the table out (twice when they must move); the
    // position is left where the object was asked to start.
    void positionObject(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter) override;
    // Nothing right after positioning; elsewhere (in a container) lays out
    // at the position and reports the header and table as one box.
    void measureObject(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        int& width, int& height, int& totalwidth, int& totalheight,
        TVaskReportCommandInterpreter& interpreter) override;
    void drawObject(TVaskReportPosition& position, int width, int height, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter) override;

    // Appends a header object: a cell with its positioner, or a command
    // (refused as the first header object).
    void AddToHeader(std::unique_ptr<TVaskReportCell> cell, TVaskReportPositionFromCellType pCell,
        TVaskReportChangePositionTypes pMods);
    void AddToHeader(std::unique_ptr<TVaskReportCommandObject> command);

    TVaskReportTableCell& GetTableCell() const;
    QString Name() const;
    void setName(const QString& name);
    int KeepTogetherRows() const { return FKeepTogetherRows; }
    void setKeepTogetherRows(int value) { FKeepTogetherRows = value; }
    int KeepTogetherCols() const { return FKeepTogetherCols; }
    void setKeepTogetherCols(int value) { FKeepTogetherCols = value; }
    const TVaskReportKeepTogetherDataList& Header() const { return FHeader; }

private:
    void addMember(std::unique_ptr<TVaskReportDocumentObject> member);
    void layoutWithRetry(TVaskReportPosition& position, TVaskReportPosition& start,
        TVaskReportPosition& topright, TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter);
    // Measures the header and the table; answers whether they must move,
    // having moved FTableStartPosition to where they must start.
    bool layoutTable(TVaskReportPosition& position, TVaskReportPosition& start, TVaskReportPosition& topright,
        TVaskReportPosition& bottomleft, TVaskReportPosition& bottomright,
        TVaskReportCommandInterpreter& interpreter);
    template <typename Question> bool everyObject(Question question);

    TVaskReportKeepTogetherDataList FHeader;
    TVaskReportPosition FTableStartPosition;
    TVaskReportPosition FHeaderStartPosition;
    std::unique_ptr<TVaskReportKeepTogetherData> FTable;
    int FKeepTogetherRows = 0;
    int FKeepTogetherCols = 0;
};
