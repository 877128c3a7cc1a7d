/*
 * Creates the widgets of the data sheet: the grid of days and hours on pnlMain and the row of
 * controls on pnlNavigation. Left presses on cells and indicators go to GridMouseDown, text
 * changes to CellTextChanged, and the arrow buttons for times to StepReading and StepEvent. The
 * number from CellIndex ties a cell's edit, its picture and its entry in the display grid
 * together. Both panels must exist beforehand, and both methods have to run before
 * TDataSheetCommands is constructed, because that fills the menus and button strip made here and
 * hooks the grid widgets.
 */
#include "windows/entry/DataSheet.h"

#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/ILImage.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/VaskPanel.h"
#include "windows/entry/DateTimeIndicator.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

using namespace DataSheetGrid;

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    return button;
}

} // namespace

// Rows are the outer loop, so cells are created across the days of one hour before the next hour
// starts, and Qt's default Tab order follows the order of creation. No positions are set here, and
// pnlMain is given no layout.
void TfMDE::BuildGrid()
{
    QFont bold = font();
    bold.setBold(true);
    // Entry 0 heads the time column and keeps the plain font; entries 1 to 7 are bold.
    for (int i = 0; i < 8; ++i) {
        lblsDate[i] = new QLabel(pnlMain);
        if (i > 0)
            lblsDate[i]->setFont(bold);
    }
    lblsDate[0]->setText(QStringLiteral("Time "));
    for (int r = 0; r < Hours; ++r) {
        lblsTime[r] = new QLabel(RowLabel(r), pnlMain);
        lblsTimeR[r] = new QLabel(RowLabel(r), pnlMain);
    }
    edtMeasure = new TNumericEdit(pnlMain);
    edtMeasure->setFrame(false);
    edtMeasure->setText(QStringLiteral("0000"));
    edtMeasure->hide();
    for (int r = 0; r < Hours; ++r)
        for (int d = 0; d < Days; ++d) {
            const int at = CellIndex(d, r);
            auto* cell = new TNumericEdit(pnlMain);
            cell->setFrame(false);
            // Day and row packed into one number: day 3, row 5 gives 305, and dividing by 100
            // gives back 3 with 5 left over. This can be undone only while rows stay below 100.
            cell->setProperty("Tag", d * 100 + r);
            cell->installEventFilter(this);
            ConnectGuarded(
                cell, &TNumericEdit::MousePressed, this, [this, cell](Qt::MouseButton button, QPoint point) {
                    // MousePressed hands over only the button and the point, so the modifiers are
                    // read from the application.
                    if (button == Qt::LeftButton)
                        GridMouseDown(cell, point, QGuiApplication::keyboardModifiers());
                });
            // Details follow a click only outside editing. The cell number is captured by value,
            // so each handler keeps its own after the loop has moved on.
            ConnectGuarded(cell, &TNumericEdit::Clicked, this, [this, at] {
                if (FEditing != tsYes)
                    ShowCellDetails(at);
            });
            // Unlike textEdited, textChanged is also emitted when code sets the text, so
            // CellTextChanged is not limited to typing.
            ConnectGuarded(cell, &QLineEdit::textChanged, this, [this, at] { CellTextChanged(at); });
            edtsReading[at] = cell;
            auto* picture = new TILImage(pnlMain);
            picture->SetImageList(&ilEvents);
            picture->SetILIndex(epNone);
            picture->installEventFilter(this);
            ilisEvent[at] = picture;
        }
    const QColor markColour = palette().color(QPalette::Disabled, QPalette::Text);
    for (int d = 0; d < Days; ++d)
        for (auto* indicators : {&disReading, &disEvent}) {
            auto* indicator = new TDateTimeIndicator(pnlMain);
            indicator->SetPen(Qt::NoPen);
            indicator->SetBrush(palette().color(QPalette::Window));
            indicator->SetIndicatorPen(markColour);
            indicator->SetIndicatorBrush(markColour);
            indicator->SetIndicatorDirection(indicators == &disReading ? idRight : idLeft);
            ConnectGuarded(
                indicator, &TDateTimeIndicator::MousePressed, this, [this, indicator](QMouseEvent* event) {
                    if (event->button() == Qt::LeftButton)
                        GridMouseDown(indicator, event->position().toPoint(), event->modifiers());
                });
            ConnectGuarded(indicator, &TDateTimeIndicator::DateChanged, this, &TfMDE::MarkMoved);
            (*indicators)[d] = indicator;
        }
    pnlMain->installEventFilter(this);
}

void TfMDE::BuildNavigationPanel()
{
    auto* row = new QHBoxLayout(pnlNavigation);
    row->setContentsMargins(5, 3, 5, 3);
    tbNavigation = new QWidget(pnlNavigation);
    // Passing the widget to the constructor installs the layout on it, which is why it is reached
    // through layout() afterwards. The strip stays empty until TDataSheetCommands adds its
    // buttons.
    new QHBoxLayout(tbNavigation);
    tbNavigation->layout()->setContentsMargins(0, 0, 0, 0);
    tbNavigation->layout()->setSpacing(0);
    lblYear = new QLabel(pnlNavigation);
    mWorkExposure = new QLineEdit(QStringLiteral("Normal Exposure"), pnlNavigation);
    mWorkExposure->setReadOnly(true);
    // A display: the keyboard stays with the cells.
    mWorkExposure->setFocusPolicy(Qt::NoFocus);
    sbWEUP = ArrowButton(pnlNavigation, Qt::UpArrow);
    sbWEDOWN = ArrowButton(pnlNavigation, Qt::DownArrow);
    lblReadingTime = new QLabel(pnlNavigation);
    sbrtup = ArrowButton(pnlNavigation, Qt::UpArrow);
    sbrtdown = ArrowButton(pnlNavigation, Qt::DownArrow);
    lblEventTime = new QLabel(pnlNavigation);
    sbetup = ArrowButton(pnlNavigation, Qt::UpArrow);
    sbetdown = ArrowButton(pnlNavigation, Qt::DownArrow);
    cbTimes10 = new QCheckBox(QStringLiteral("x 10"), pnlNavigation);
    cbTimes10->setChecked(true);
    // Radio buttons under one parent exclude each other in Qt, so rb60 and rb90 need no button
    // group.
    rb60 = new QRadioButton(QStringLiteral("< 60"), pnlNavigation);
    rb90 = new QRadioButton(QStringLiteral("< 90"), pnlNavigation);
    rb90->setChecked(true);
    pmAdditional = new QMenu(this);
    sbAdditional = new QToolButton(pnlNavigation);
    sbAdditional->setText(QStringLiteral("Additional"));
    // setMenu does not take ownership; the menu is deleted with the sheet, its parent.
    sbAdditional->setMenu(pmAdditional);
    sbAdditional->setPopupMode(QToolButton::InstantPopup);
    pmImportReadings = new QMenu(this);
    sbImportReadings = new QToolButton(pnlNavigation);
    sbImportReadings->setText(QStringLiteral("Import Readings"));
    sbImportReadings->setMenu(pmImportReadings);
    sbImportReadings->setPopupMode(QToolButton::InstantPopup);
    sbHelp = new QToolButton(pnlNavigation);
    sbHelp->setText(QStringLiteral("Help"));
    ConnectGuarded(sbHelp, &QToolButton::clicked, this, [this] { HelpClick(); });
    cbOverlay = new QCheckBox(QStringLiteral("Show Day Interpretation"), pnlNavigation);
    sbReadOnly = new QToolButton(pnlNavigation);
    sbReadOnly->setToolTip(QStringLiteral("Allow / Disallow editing"));
    sbReadOnly->hide();
    lblEditing = new QLabel(pnlNavigation);
    lblEditing->hide();

    auto* reading = new QLabel(QStringLiteral("Reading"), pnlNavigation);
    auto* event = new QLabel(QStringLiteral("Event"), pnlNavigation);
    for (QWidget* w : std::initializer_list<QWidget*>{tbNavigation, lblYear, mWorkExposure, sbWEUP, sbWEDOWN,
             reading, lblReadingTime, sbrtup, sbrtdown, event, lblEventTime, sbetup, sbetdown, cbTimes10,
             rb60, rb90, sbAdditional, sbImportReadings, sbHelp, cbOverlay, sbReadOnly, lblEditing})
        row->addWidget(w);
    row->addStretch();
    // Room for a full time is reserved even while ShowTimeLabels has blanked the label, so the
    // controls to the right do not shift when a cell without times is clicked.
    const int timeWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("00:00")) + 6;
    lblReadingTime->setMinimumWidth(timeWidth);
    lblEventTime->setMinimumWidth(timeWidth);
    mWorkExposure->setMinimumWidth(120);

    ConnectGuarded(sbrtup, &QToolButton::clicked, this, [this] { StepReading(1); });
    ConnectGuarded(sbrtdown, &QToolButton::clicked, this, [this] { StepReading(-1); });
    ConnectGuarded(sbetdown, &QToolButton::clicked, this, [this] { StepEvent(1); });
    ConnectGuarded(sbetup, &QToolButton::clicked, this, [this] { StepEvent(-1); });
    // The layout is settled first, so that the height kept here is that of the row just built.
    row->activate();
    pnlNavigationDH = pnlNavigation->sizeHint().height();
}
