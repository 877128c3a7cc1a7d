/*
 * Shows the work exposure that applies at the focused cell and lets the user step it. Update runs
 * on a redraw of the sheet and when a cell gets the focus, and looks up the governing marker
 * afresh; Step changes that marker's exposure in the editable record and then calls Update. Only
 * the exposure index is kept between calls, not the marker's place in the timeline.
 */
#include "windows/entry/DataSheetWorkExposure.h"

#include "entry/DataSheetGrid.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/RunGuarded.h"
#include "record/Demographic.h"
#include "record/Interpretation.h"
#include "record/SpirometryEvents.h"
#include "record/SpirometryRecord.h"
#include "record/WorkExposure.h"
#include "windows/entry/DataSheet.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

TDataSheetWorkExposure::TDataSheetWorkExposure(TfMDE& sheet)
    : QObject(&sheet)
    , FSheet(sheet)
{
    ConnectGuarded(FSheet.sbWEUP, &QToolButton::clicked, this, [this] { Step(1); });
    ConnectGuarded(FSheet.sbWEDOWN, &QToolButton::clicked, this, [this] { Step(-1); });
    for (TNumericEdit* cell : FSheet.edtsReading)
        cell->installEventFilter(this);
}

int TDataSheetWorkExposure::Governing() const
{
    // Outside editing, without a record or with no date-time at the focused cell, no marker
    // governs.
    const TDateTime at = FSheet.FocusedCellDateTime();
    if (FSheet.Editing() != tsYes || at <= 0 || !FSheet.SerialSpirometryRecord())
        return -1;
    return DataSheetGrid::GoverningStartWork(FSheet.RecordL().Timeline(), at);
}

void TDataSheetWorkExposure::Update()
{
    const int marker = Governing();
    FIndex = marker < 0
        ? -1
        : FSheet.RecordL().Timeline().getSpirometryReadOnly(marker).AsStartWork().ExposureIndex();
    const TWorkExposureListReadOnly* exposures = FSheet.SerialSpirometryRecord()
        ? &FSheet.RecordL().Demographic().Interpretation().WorkExposures()
        : nullptr;
    // An index beyond the list leaves the box empty, while the buttons depend on the marker alone.
    FSheet.mWorkExposure->setText(FIndex >= 0 && exposures && FIndex < exposures->Count()
            ? exposures->getWorkExposureReadOnly(FIndex).Description()
            : QString());
    FSheet.sbWEUP->setEnabled(marker >= 0);
    FSheet.sbWEDOWN->setEnabled(marker >= 0);
}

void TDataSheetWorkExposure::Step(int step)
{
    // The commit can change the record, so the marker is looked up only after it.
    FSheet.CommitCell();
    const int marker = Governing();
    if (marker < 0)
        return;
    TSpirometryRecord& record = FSheet.RecordE();
    const int count = record.Demographic().Interpretation().WorkExposures().Count();
    TSpirometryStartWork& startWork = record.Timeline().getStartWork(marker);
    const int next = DataSheetGrid::StepExposureIndex(startWork.ExposureIndex(), step, count);
    // A negative result leaves the marker as it is. The update bracket closes with this block,
    // before the box is refreshed.
    if (next >= 0) {
        const TUpdateBracket<TSpirometryRecord> batch(record);
        startWork.SetExposureIndex(next);
    }
    Update();
}

bool TDataSheetWorkExposure::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    RunGuarded([&] {
        if (event->type() == QEvent::FocusIn)
            Update();
        else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Ctrl has to be the only modifier, so Ctrl+Shift+Down goes on to the cell. A key
            // taken here does not reach it.
            if (key->modifiers() == Qt::ControlModifier
                && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
                Step(key->key() == Qt::Key_Down ? 1 : -1);
                handled = true;
            }
        }
    });
    return handled || QObject::eventFilter(watched, event);
}
