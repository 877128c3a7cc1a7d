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

// A command carrying the one value it sets, given at construction.
template <typename T> class TVaskReportValueCommand : public TVaskReportCommandObject
{
public:
    explicit TVaskReportValueCommand(const T& value)
        : FValue(value)
    { }

protected:
    const T& Value() const { return FValue; }

private:
    T FValue;
};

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
class TVaskReportSetStyle : public TVaskReportValueCommand<int>
{
public:
    using TVaskReportValueCommand::TVaskReportValueCommand;
    int sType() const { return Value(); }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;
};

class TVaskReportSetTextAlignment : public TVaskReportValueCommand<TVaskReportAlignment>
{
public:
    using TVaskReportValueCommand::TVaskReportValueCommand;
    TVaskReportAlignment Alignment() const { return Value(); }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;
};

class TVaskReportSetSpacings : public TVaskReportValueCommand<TVaskReportSpacings>
{
public:
    using TVaskReportValueCommand::TVaskReportValueCommand;
    const TVaskReportSpacings& Spacings() const { return Value(); }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;
};

// Takes over a numbered style's indentation into the current style.
class TVaskReportSetIndentationFromStyle : public TVaskReportValueCommand<int>
{
public:
    using TVaskReportValueCommand::TVaskReportValueCommand;
    int Style() const { return Value(); }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;
};

class TVaskReportSetBrush : public TVaskReportValueCommand<QBrush>
{
public:
    using TVaskReportValueCommand::TVaskReportValueCommand;
    const QBrush& Brush() const { return Value(); }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;
};

class TVaskReportSetPen : public TVaskReportValueCommand<QPen>
{
public:
    using TVaskReportValueCommand::TVaskReportValueCommand;
    const QPen& Pen() const { return Value(); }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;
};

// The paper orientation of the pages created after it on the printer.
class TVaskReportSetOrientation : public TVaskReportValueCommand<QPageLayout::Orientation>
{
public:
    using TVaskReportValueCommand::TVaskReportValueCommand;
    QPageLayout::Orientation Orientation() const { return Value(); }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;
};

// The watermarks of the current page and of those created after it; no
// bitmaps clears them.
class TVaskReportSetWatermark : public TVaskReportValueCommand<TVaskReportBitmaps>
{
public:
    using TVaskReportValueCommand::TVaskReportValueCommand;
    const TVaskReportBitmaps& Watermarks() const { return Value(); }
    void executeCommand(TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter) override;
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
