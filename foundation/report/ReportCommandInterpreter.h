/*
 * Stands between command objects and a drawer, so that a command needs to know only this
 * interface. The drawer can be exchanged between calls, and each setting goes to the one held at
 * that moment.
 */
#pragma once

#include "foundation/core/TObject.h"
#include "foundation/report/ReportStyle.h"
#include "foundation/report/ReportTypes.h"

#include <QPageLayout>

class TVaskReportDrawer;
class TVaskReportPosition;

// Passes the document's commands on to the drawer that lays it out.
class TVaskReportCommandInterpreter : public TObject
{
public:
    explicit TVaskReportCommandInterpreter(TVaskReportDrawer* dwr)
        : FDrawer(dwr)
    { }

    TVaskReportDrawer* Drawer() const { return FDrawer; }
    // Null is accepted here; the next forwarded command then throws.
    void setDrawer(TVaskReportDrawer* dwr) { FDrawer = dwr; }

    void setStyle(TVaskReportPosition& pos, int StyleType);
    void setTextStyle(TVaskReportPosition& pos, const TVaskReportTextStyle& TextStyle);
    void setOrientation(TVaskReportPosition& pos, QPageLayout::Orientation Orientation);
    void setAlignment(TVaskReportPosition& pos, TVaskReportAlignment Alignment);
    void setSpacings(TVaskReportPosition& pos, const TVaskReportSpacings& Spacings);
    void setBrush(TVaskReportPosition& pos, const QBrush& Brush);
    void setPen(TVaskReportPosition& pos, const QPen& Pen);
    void setIndentationFromStyle(TVaskReportPosition& pos, int indentstyle);
    void setWatermarks(TVaskReportPosition& pos, const TVaskReportBitmaps& watermarks);

private:
    TVaskReportDrawer& drawer() const;

    // Not owned: it is never deleted here, so the drawer must stay alive while commands are
    // forwarded to it.
    TVaskReportDrawer* FDrawer;
};
