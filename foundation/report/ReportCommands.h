#pragma once

#include "foundation/core/VerySimpleList.h"
#include "foundation/report/ReportDocumentObject.h"
#include "foundation/report/ReportStyle.h"
#include "foundation/report/ReportTypes.h"

#include <QPageLayout>

#include <memory>
#include <vector>

// The command objects of a report document: each changes the drawer's
// state at its place in the flow through the command interpreter.

// An owning list of commands.
class TVaskReportCommandList : public TVerySimpleListOf<TVaskReportCommandObject>
{ };

// Runs each of its commands in order.
class TVaskReportSetListOfCommands : public TVaskReportCommandObject
{
public:
    // Empties the list, then takes the commands in order.
    void setCommands(std::vector<std::unique_ptr<TVaskReportCommandObject>> commands);
    const TVaskReportCommandList& CommandList() const { return FCommandList; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    TVaskReportCommandList FCommandList;
};

// Replaces the current style by a copy of a numbered style; -1 changes nothing.
class TVaskReportSetStyle : public TVaskReportCommandObject
{
public:
    explicit TVaskReportSetStyle(int sType)
        : FsType(sType)
    { }
    int sType() const { return FsType; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    int FsType;
};

class TVaskReportSetTextAlignment : public TVaskReportCommandObject
{
public:
    explicit TVaskReportSetTextAlignment(TVaskReportAlignment alignment)
        : FAlignment(alignment)
    { }
    TVaskReportAlignment Alignment() const { return FAlignment; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    TVaskReportAlignment FAlignment;
};

class TVaskReportSetSpacings : public TVaskReportCommandObject
{
public:
    explicit TVaskReportSetSpacings(const TVaskReportSpacings& spacings)
        : FSpacings(spacings)
    { }
    const TVaskReportSpacings& Spacings() const { return FSpacings; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    TVaskReportSpacings FSpacings;
};

// Takes over a numbered style's indentation into the current style.
class TVaskReportSetIndentationFromStyle : public TVaskReportCommandObject
{
public:
    explicit TVaskReportSetIndentationFromStyle(int style)
        : FStyle(style)
    { }
    int Style() const { return FStyle; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    int FStyle;
};

class TVaskReportSetBrush : public TVaskReportCommandObject
{
public:
    explicit TVaskReportSetBrush(const QBrush& brush)
        : FBrush(brush)
    { }
    const QBrush& Brush() const { return FBrush; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    QBrush FBrush;
};

class TVaskReportSetPen : public TVaskReportCommandObject
{
public:
    explicit TVaskReportSetPen(const QPen& pen)
        : FPen(pen)
    { }
    const QPen& Pen() const { return FPen; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    QPen FPen;
};

// The paper orientation of the pages created after it on the printer.
class TVaskReportSetOrientation : public TVaskReportCommandObject
{
public:
    explicit TVaskReportSetOrientation(QPageLayout::Orientation orientation)
        : FOrientation(orientation)
    { }
    QPageLayout::Orientation Orientation() const { return FOrientation; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    QPageLayout::Orientation FOrientation;
};

// The watermarks of the current page and of those created after it; no
// bitmaps clears them.
class TVaskReportSetWatermark : public TVaskReportCommandObject
{
public:
    explicit TVaskReportSetWatermark(const TVaskReportBitmaps& watermarks)
        : FWatermarks(watermarks)
    { }
    const TVaskReportBitmaps& Watermarks() const { return FWatermarks; }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;

private:
    TVaskReportBitmaps FWatermarks;
};

// Factories, and routines that append commands to a document.
std::unique_ptr<TVaskReportSetListOfCommands> CreateSetListOfCommands(
    std::vector<std::unique_ptr<TVaskReportCommandObject>> commands);
std::unique_ptr<TVaskReportSetStyle> CreateSetStyle(int sType);
void AddSetStyle(TVaskReportDocumentObjectList& list, int sType);
void AddSetOrientation(TVaskReportDocumentObjectList& document, QPageLayout::Orientation wayup);
std::unique_ptr<TVaskReportSetTextAlignment> CreateSetTextAlignment(TVaskReportAlignment alignment);
std::unique_ptr<TVaskReportSetSpacings> CreateSetSpacings(
    TVaskReportSpacingAmounts amounts, TVaskReportSpacingFlags flags);
void AddSetSpacings(TVaskReportDocumentObjectList& document, TVaskReportSpacingAmounts amounts,
    TVaskReportSpacingFlags flags);
std::unique_ptr<TVaskReportSetBrush> CreateSetBrush(
    const QColor& colour, Qt::BrushStyle brushStyle, const QImage& bitmap = QImage());
std::unique_ptr<TVaskReportSetPen> CreateSetPen(const QColor& colour, Qt::PenStyle penStyle, int width);
std::unique_ptr<TVaskReportSetIndentationFromStyle> CreateSetIndentationFromStyle(int sType);
std::unique_ptr<TVaskReportSetWatermark> CreateSetWatermark(const TVaskReportBitmaps& bitmaps);
void AddSetWatermark(TVaskReportDocumentObjectList& document, const TVaskReportBitmaps& bitmaps);
