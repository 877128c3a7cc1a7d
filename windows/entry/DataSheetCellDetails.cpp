/*
 * Shows the details of one cell: its blow graphs and the times of its readings and events.
 * ShowCellDetails sets the cell and resets both positions, after which StepReading and StepEvent
 * move through that cell's lists and refresh the labels. The graphs are drawn once into a report
 * page, and PaintBlowGraphs only replays that page.
 */
#include "windows/entry/DataSheet.h"

#include "foundation/core/DateTimeFormatting.h"
#include "foundation/report/ReportPicture.h"
#include "foundation/report/ReportScreenDrawer.h"
#include "foundation/report/ReportScreenPage.h"
#include "foundation/ui/VaskPanel.h"
#include "record/SpirometryList.h"
#include "reports/ReadingBlowsReport.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

#include <vector>

using namespace DataSheetGrid;

// The positions go back to 0 before the labels are read, because an old position could lie past
// the end of the new cell's lists.
void TfMDE::ShowCellDetails(int cell)
{
    FDetailsCell = cell;
    FCurrentHourReadingIndex = 0;
    FCurrentHourEventIndex = 0;
    ShowBlowGraphs(cell);
    ShowTimeLabels();
}

void TfMDE::ShowBlowGraphs(int cell)
{
    FReadingReport->clearReport();
    const std::vector<const TSpirometryReadingReadOnly*> readings = PseudoDays
        ? ReadingsWithBlows(*PseudoDays, FDisplay.Grid[cell])
        : std::vector<const TSpirometryReadingReadOnly*>();
    for (const TSpirometryReadingReadOnly* reading : readings)
        FReadingReport->addBlows(*reading);
    if (readings.empty()) {
        sbBlowGraphs->hide();
        pBlowGraphs->update();
        return;
    }
    FReadingReport->Draw(logicalDpiX());
    const TVaskReportPicture* picture = FReadingReport->Drawer()->getSequentialPage(0)->Metafile();
    // The extra 20 is a margin of 10 on each side, matching the offset in PaintBlowGraphs: a 300
    // by 200 picture gets a 320 by 220 widget.
    pBlowGraphs->resize(picture->pictureWidth() + 20, picture->pictureHeight() + 20);
    sbBlowGraphs->show();
    pBlowGraphs->update();
}

void TfMDE::PaintBlowGraphs(QPainter& canvas)
{
    canvas.fillRect(pBlowGraphs->rect(), Qt::white);
    // A paint may come when no page has been drawn, so each step on the way to the picture is
    // checked.
    TVaskReportScreenDrawer* drawer = FReadingReport ? FReadingReport->Drawer() : nullptr;
    if (!drawer || drawer->SequentialPageCount() == 0 || !drawer->getSequentialPage(0)->Metafile())
        return;
    playPicture(canvas, QPoint(10, 10), *drawer->getSequentialPage(0)->Metafile());
}

void TfMDE::ShowTimeLabels()
{
    // A negative cell number means that no cell is chosen: the labels go blank and the arrows are
    // disabled.
    const TCellDisplay* shown = FDetailsCell >= 0 ? &FDisplay.Grid[FDetailsCell] : nullptr;
    const auto timeOf = [this](int index) {
        return FormatDateTime(QStringLiteral("hh:mm"), FRecordList->getSpirometryReadOnly(index).DateTime());
    };
    const int readings = shown ? int(shown->Readings.size()) : 0;
    const int events = shown ? int(shown->Events.size()) : 0;
    lblReadingTime->setText(readings > 0 ? timeOf(shown->Readings[FCurrentHourReadingIndex]) : QString());
    lblEventTime->setText(events > 0 ? timeOf(shown->Events[FCurrentHourEventIndex]) : QString());
    sbrtup->setEnabled(readings > 1);
    sbrtdown->setEnabled(readings > 1);
    sbetup->setEnabled(events > 1);
    sbetdown->setEnabled(events > 1);
}

void TfMDE::StepReading(int step)
{
    const int count = FDetailsCell >= 0 ? int(FDisplay.Grid[FDetailsCell].Readings.size()) : 0;
    if (count == 0)
        return;
    // Adding count keeps the left side of % from going negative: with 3 readings, -1 from position
    // 0 gives 2, and +1 from position 2 gives 0.
    FCurrentHourReadingIndex = (FCurrentHourReadingIndex + step + count) % count;
    ShowTimeLabels();
}

void TfMDE::StepEvent(int step)
{
    const int count = FDetailsCell >= 0 ? int(FDisplay.Grid[FDetailsCell].Events.size()) : 0;
    if (count == 0)
        return;
    FCurrentHourEventIndex = (FCurrentHourEventIndex + step + count) % count;
    ShowTimeLabels();
}
