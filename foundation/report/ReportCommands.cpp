/*
 * Turns stored settings into calls on the command interpreter. A command object keeps its value
 * from the time the document is built, and executeCommand passes that value with the current
 * position to the matching interpreter method. A list command does the same for a whole group by
 * running its members in turn. The Create routines make single commands, and the Add routines
 * append one to a document's object list.
 */
#include "foundation/report/ReportCommands.h"

#include "foundation/report/ReportCommandInterpreter.h"

// Replaces the previous commands instead of adding to them. The vector is taken by value, so
// callers must move it in, and an empty one leaves a list that does nothing when executed.
void TVaskReportSetListOfCommands::setCommands(
    std::vector<std::unique_ptr<TVaskReportCommandObject>> commands)
{
    FCommandList.Clear();
    // Iterates by reference because a unique_ptr cannot be copied. release() gives up the pointer
    // as it goes into the list, so the vector holds only nulls afterwards.
    for (auto& command : commands)
        FCommandList.Add(command.release());
}

void TVaskReportSetListOfCommands::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    // Runs the commands in the order they were given, all on the same position and interpreter. An
    // exception from one, such as that for a missing drawer, skips the rest.
    for (int i = 0; i < FCommandList.Count(); ++i)
        FCommandList.getByIndex(i)->executeCommand(position, interpreter);
}

void TVaskReportSetStyle::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    interpreter.setStyle(position, Value());
}

void TVaskReportSetTextAlignment::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    interpreter.setAlignment(position, Value());
}

void TVaskReportSetSpacings::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    interpreter.setSpacings(position, Value());
}

void TVaskReportSetIndentationFromStyle::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    // Passes a style number as the style command does, but by a route that does not activate the
    // page.
    interpreter.setIndentationFromStyle(position, Value());
}

void TVaskReportSetBrush::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    interpreter.setBrush(position, Value());
}

void TVaskReportSetPen::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    interpreter.setPen(position, Value());
}

void TVaskReportSetOrientation::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    interpreter.setOrientation(position, Value());
}

void TVaskReportSetWatermark::executeCommand(
    TVaskReportPosition& position, TVaskReportCommandInterpreter& interpreter)
{
    interpreter.setWatermarks(position, Value());
}

std::unique_ptr<TVaskReportSetListOfCommands> CreateSetListOfCommands(
    std::vector<std::unique_ptr<TVaskReportCommandObject>> commands)
{
    auto command = std::make_unique<TVaskReportSetListOfCommands>();
    // The move is required, as a vector of unique_ptr has no usable copy.
    command->setCommands(std::move(commands));
    return command;
}

std::unique_ptr<TVaskReportSetStyle> CreateSetStyle(int sType)
{
    return std::make_unique<TVaskReportSetStyle>(sType);
}

void AddSetStyle(TVaskReportDocumentObjectList& list, int sType)
{
    // Added without a positioner, in contrast to cells.
    list.Add(CreateSetStyle(sType));
}

void AddSetOrientation(TVaskReportDocumentObjectList& document, QPageLayout::Orientation wayup)
{
    document.Add(std::make_unique<TVaskReportSetOrientation>(wayup));
}

std::unique_ptr<TVaskReportSetTextAlignment> CreateSetTextAlignment(TVaskReportAlignment alignment)
{
    return std::make_unique<TVaskReportSetTextAlignment>(alignment);
}

std::unique_ptr<TVaskReportSetSpacings> CreateSetSpacings(
    TVaskReportSpacingAmounts amounts, TVaskReportSpacingFlags flags)
{
    // Amounts and flags are joined into one value here, because the command stores and forwards a
    // single object.
    return std::make_unique<TVaskReportSetSpacings>(TVaskReportSpacings(amounts, flags));
}

void AddSetSpacings(
    TVaskReportDocumentObjectList& document, TVaskReportSpacingAmounts amounts, TVaskReportSpacingFlags flags)
{
    document.Add(CreateSetSpacings(amounts, flags));
}

std::unique_ptr<TVaskReportSetBrush> CreateSetBrush(
    const QColor& colour, Qt::BrushStyle brushStyle, const QImage& bitmap)
{
    // The brush is built once, now, and the same one is used each time the command runs. The
    // helper takes the bitmap first, whereas it comes last in this routine.
    return std::make_unique<TVaskReportSetBrush>(MakeReportBrush(bitmap, colour, brushStyle));
}

std::unique_ptr<TVaskReportSetPen> CreateSetPen(const QColor& colour, Qt::PenStyle penStyle, int width)
{
    // Width and style change places in the helper's argument order.
    return std::make_unique<TVaskReportSetPen>(MakeReportPen(colour, width, penStyle));
}

std::unique_ptr<TVaskReportSetIndentationFromStyle> CreateSetIndentationFromStyle(int sType)
{
    return std::make_unique<TVaskReportSetIndentationFromStyle>(sType);
}

std::unique_ptr<TVaskReportSetWatermark> CreateSetWatermark(const TVaskReportBitmaps& bitmaps)
{
    return std::make_unique<TVaskReportSetWatermark>(bitmaps);
}

void AddSetWatermark(TVaskReportDocumentObjectList& document, const TVaskReportBitmaps& bitmaps)
{
    document.Add(CreateSetWatermark(bitmaps));
}
