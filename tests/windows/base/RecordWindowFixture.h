#pragma once

#include "analysis/CalculateTarvo2bScore.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/UpdateBracket.h"
#include "foundation/ui/ShowMessageAndUrl.h"
#include "foundation/ui/ShowModal.h"
#include "record/SpirometryRecord.h"
#include "windows/base/CurrentRecordMDI.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <memory>
#include <vector>

// A record window that counts its recalculations and lets the tests set the
// flags its descendants set.
class TCountingRecordWindow : public TfCurrentSerialSpirometryRecordMDI
{
public:
    int Changes = 0;

    void ProcessRecordChange() override
    {
        ++Changes;
        TfCurrentSerialSpirometryRecordMDI::ProcessRecordChange();
    }

    using TfCurrentSerialSpirometryRecordMDI::FCheckNumberOfDays;
    using TfCurrentSerialSpirometryRecordMDI::FCheckReadingRange;
    using TfCurrentSerialSpirometryRecordMDI::FIgnoreEventOrder;
    using TfCurrentSerialSpirometryRecordMDI::FIgnoreNoData;

    QString Problems() const
    {
        QString text;
        DescribeProblems(text);
        return text;
    }
};

// A record of PEF readings at noon of the given days from 1 March 2021,
// with the given values.
inline std::unique_ptr<TSpirometryRecordContainer> PefRecord(
    const std::vector<int>& days, const std::vector<float>& values)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& editable = record->Editable();
    TUpdateBracket<TSpirometryRecord> bracket(editable);
    for (std::size_t i = 0; i < days.size(); ++i)
        editable.AddReading(EncodeDate(2021, 3, 1) + days[i] + 0.5, {values[i]}, {ortPEF});
    return record;
}

// One change of the record as its clients hear it: a medication note on
// 5 March 2021, made in one update bracket (a bare edit of the timeline is
// heard twice, as the edit and as the record's own batch).
inline void ChangeRecord(TSpirometryRecordContainer& record)
{
    TSpirometryRecord& editable = record.Editable();
    TUpdateBracket<TSpirometryRecord> bracket(editable);
    editable.AddEvent(EncodeDate(2021, 3, 5) + 0.25, oeMedication);
}

// Answers every modal form for the user, keeping the messages of the
// message-and-help-link boxes; any other form is a failure of the test.
class TRecordedWarnings
{
public:
    TRecordedWarnings()
        : FHandler([this](TVaskForm& form) {
            auto* box = dynamic_cast<Tfshowmessageandurl*>(&form);
            if (!box) {
                ADD_FAILURE() << "unexpected form " << form.windowTitle().toStdString();
                return 2;
            }
            Captions << box->windowTitle();
            Messages << box->lmessage->text();
            Urls << box->Url();
            CancelShown << box->bCancel->isVisible();
            return 1;
        })
    { }

    QStringList Captions;
    QStringList Messages;
    QStringList Urls;
    QList<bool> CancelShown;

private:
    TScopedShowModalHandler FHandler;
};
