/*
 * Forwards each setting to the current drawer together with the position it applies to. Style,
 * text style, brush and pen first activate the position's page; the other settings go straight to
 * the drawer. Every call fetches the drawer through one checked accessor, so a missing drawer ends
 * in an exception.
 */
#include "foundation/report/ReportCommandInterpreter.h"

#include "foundation/report/ReportDrawer.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportPosition.h"

TVaskReportDrawer& TVaskReportCommandInterpreter::drawer() const
{
    // Checked at each use, since both the constructor and setDrawer accept null.
    if (FDrawer == nullptr)
        throw EVaskReportException(
            QStringLiteral("TVaskReportCommandInterpreter: No drawer to pass the command to."));
    return *FDrawer;
}

void TVaskReportCommandInterpreter::setStyle(TVaskReportPosition& pos, int StyleType)
{
    // Runs before the drawer is looked up, so the page has been activated even when the lookup
    // then throws.
    pos.activatePage();
    drawer().setStyle(pos, StyleType);
}

void TVaskReportCommandInterpreter::setTextStyle(
    TVaskReportPosition& pos, const TVaskReportTextStyle& TextStyle)
{
    pos.activatePage();
    drawer().setTextStyle(pos, TextStyle);
}

void TVaskReportCommandInterpreter::setOrientation(
    TVaskReportPosition& pos, QPageLayout::Orientation Orientation)
{
    drawer().setOrientation(pos, Orientation);
}

void TVaskReportCommandInterpreter::setAlignment(TVaskReportPosition& pos, TVaskReportAlignment Alignment)
{
    drawer().setAlignment(pos, Alignment);
}

void TVaskReportCommandInterpreter::setSpacings(TVaskReportPosition& pos, const TVaskReportSpacings& Spacings)
{
    drawer().setSpacings(pos, Spacings);
}

void TVaskReportCommandInterpreter::setBrush(TVaskReportPosition& pos, const QBrush& Brush)
{
    pos.activatePage();
    drawer().setBrush(pos, Brush);
}

void TVaskReportCommandInterpreter::setPen(TVaskReportPosition& pos, const QPen& Pen)
{
    pos.activatePage();
    drawer().setPen(pos, Pen);
}

void TVaskReportCommandInterpreter::setIndentationFromStyle(TVaskReportPosition& pos, int indentstyle)
{
    drawer().setIndentationFromStyle(pos, indentstyle);
}

void TVaskReportCommandInterpreter::setWatermarks(
    TVaskReportPosition& pos, const TVaskReportBitmaps& watermarks)
{
    // The drawer receives a reference to this local list, which lives only until the call returns.
    const TVaskReportBitmaps copy = watermarks;
    drawer().setWatermarks(pos, copy);
}
