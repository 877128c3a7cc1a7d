/*
 * Works out the sheet's geometry from its fonts and places the widgets by it. LayOut sets the
 * headers first, since cells, pictures and indicators take their left edge from them, then sizes
 * the grid panel and lets PlaceNavigationPanel fit the navigation panel and the scrolled client to
 * it. FirstSize and CellAt read positions back from the widgets, so they need LayOut to have run.
 */
#include "windows/entry/DataSheet.h"

#include "foundation/ui/ILImage.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/VaskPanel.h"
#include "windows/entry/BottomEdgeReveal.h"
#include "windows/entry/DateTimeIndicator.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

using namespace DataSheetGrid;

void TfMDE::LayOut()
{
    const QFontMetrics bold(lblsDate[1]->font());
    FDateWidth = bold.horizontalAdvance(QStringLiteral("000 00 000")) + 4;
    FValueHeight = edtMeasure->sizeHint().height();
    // Wide enough for "Overlap" in bold as well as for four digits.
    QFont boldCell = edtMeasure->font();
    boldCell.setBold(true);
    const int cellWidth = std::max(edtMeasure->fontMetrics().horizontalAdvance(QStringLiteral("0000")),
                              QFontMetrics(boldCell).horizontalAdvance(QStringLiteral("Overlap")))
        + 8;
    lblsDate[0]->adjustSize();
    lblsDate[0]->move(5, 5);
    const int firstLeft = 5 + lblsDate[0]->width() + 10;
    const int headerHeight = lblsDate[1]->sizeHint().height();
    // Headers 10 apart, or further when the cell, its picture and both
    // indicators need more room than a header.
    const int columnPitch = std::max(FDateWidth + 10, 6 + cellWidth + 3 + 16 + 1 + 5 + 4);
    // The pitch adds up, from left to right, the left indicator's offset, the cell, a gap, the
    // picture, a gap, the right indicator and a last gap. A cell 60 wide needs 6 + 60 + 3 + 16 + 1
    // + 5 + 4 = 95, which wins over a date width of 80 with its 10.
    for (int d = 0; d < Days; ++d)
        lblsDate[d + 1]->setGeometry(firstLeft + d * columnPitch, 5, FDateWidth, headerHeight);
    const int firstTop = headerHeight + 5 + 5;
    const int rightLabels = lblsDate[Days]->geometry().right() + 1 + 10;
    for (int r = 0; r < Hours; ++r) {
        // Rows overlap by one pixel so that neighbouring cells share a border line: with a height
        // of 20 and a first top of 30 they start at 30, 49 and 68.
        const int top = firstTop + r * (FValueHeight - 1);
        lblsTime[r]->setGeometry(5, top, firstLeft - 10, FValueHeight);
        lblsTimeR[r]->setGeometry(rightLabels, top, lblsTimeR[r]->sizeHint().width(), FValueHeight);
        for (int d = 0; d < Days; ++d) {
            const int left = lblsDate[d + 1]->x();
            edtsReading[CellIndex(d, r)]->setGeometry(left, top, cellWidth, FValueHeight);
            ilisEvent[CellIndex(d, r)]->setGeometry(
                left + cellWidth + 3, top + (FValueHeight - 16) / 2, 16, 16);
        }
    }
    const int scaleTop = firstTop;
    // QRect::bottom() is the last pixel inside, hence the + 1: a label at 30 with height 20 has
    // its bottom at 49 and its edge at 50.
    const int scaleHeight = lblsTime[Hours - 1]->geometry().bottom() + 1 - firstTop;
    for (int d = 0; d < Days; ++d) {
        const int left = lblsDate[d + 1]->x();
        disReading[d]->setGeometry(left - 6, 0, 5, 1);
        disReading[d]->SetScaleTop(scaleTop);
        disReading[d]->SetScaleHeight(scaleHeight);
        disEvent[d]->setGeometry(left + cellWidth + 3 + 16 + 1, 0, 5, 1);
        disEvent[d]->SetScaleTop(scaleTop - 2);
        disEvent[d]->SetScaleHeight(scaleHeight);
    }
    const int panelHeight = lblsTime[Hours - 1]->geometry().bottom() + 1 + 5;
    const int panelWidth =
        std::max(pnlNavigation->minimumSizeHint().width() + 10, lblsTimeR[0]->geometry().right() + 1 + 10);
    pnlMain->setGeometry(0, 0, panelWidth, panelHeight);
    sbBlowGraphs->setGeometry(panelWidth, 10, 260, panelHeight + pnlNavigationDH - 20);
    // Comes after pnlMain has its geometry, because the navigation panel and the client take their
    // size from it.
    PlaceNavigationPanel();
    resize(panelWidth, panelHeight + pnlNavigationDH);
}

void TfMDE::PlaceNavigationPanel()
{
    QWidget* client = pnlMain->parentWidget();
    const bool pinned = actnTogglePanel->isChecked();
    const int panelHeight = pnlMain->height();
    if (pinned) {
        FPanelReveal->SetEnabled(false);
        // Qt hides a widget when its parent changes, so the show() below is needed for the pinned
        // panel to appear.
        pnlNavigation->setParent(client);
        pnlNavigation->setGeometry(0, panelHeight, pnlMain->width(), pnlNavigationDH);
        pnlNavigation->show();
    } else {
        // Unpinned, the panel belongs to the sheet and not to the scrolled client, and the change
        // of parent leaves it hidden. The reveal is enabled only after that.
        pnlNavigation->setParent(this);
        FPanelReveal->SetEnabled(true);
    }
    client->resize(pnlMain->width(), panelHeight + (pinned ? pnlNavigationDH : 0));
}

void TfMDE::MaximiseUsableArea(bool Flag)
{
    // The sense is reversed: a true Flag unpins the navigation panel, which gives its height back
    // to the grid.
    actnTogglePanel->setChecked(!Flag);
    TfCurrentSerialSpirometryRecordKeepsInterpretationMDI::MaximiseUsableArea(Flag);
}

QSize TfMDE::FirstSize() const
{
    // isHidden() tells whether the graphs were hidden explicitly; isVisible() would also be false
    // for graphs that merely wait for the sheet to be shown.
    const int width = sbBlowGraphs->isHidden() ? pnlMain->width() : sbBlowGraphs->geometry().right() + 1 + 10;
    // With room for the scroll bars as well: a client shown first at a
    // smaller size keeps its bars until it has that room, and then drops them.
    const int bars = sbClient->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sbClient);
    // The frame counts on both sides, so a frame 1 wide adds 2 to the width and 2 to the height.
    return QSize(width, sbClient->widget()->height()) + QSize(2, 2) * sbClient->frameWidth()
        + QSize(bars, bars);
}

DataSheetGrid::TCell TfMDE::CellAt(QPoint panelPoint) const
{
    // The last row's top and the last column's left are read from the cells themselves, so hit
    // testing follows whatever pitch LayOut chose.
    return CellAtPoint(panelPoint, edtsReading[CellIndex(0, 0)]->geometry(),
        edtsReading[CellIndex(0, Hours - 1)]->y(), edtsReading[CellIndex(Days - 1, 0)]->x());
}
