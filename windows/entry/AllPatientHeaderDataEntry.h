#pragma once

#include "windows/base/HeaderDataEntry.h"

// "Set All Patient Data": the header editor shown on the combined header of
// several records. Every label begins with "Set"; each choice list has one
// more entry, its "Various" text, so that a value the records do not share
// shows as such (and may be chosen). The age is never worked out from the
// date of birth, so it stays editable; a date of birth picked here is kept
// as it is. No confidence interval is computed.
class TfAllPatientHeaderDataEntry : public TfHeaderDataEntry
{
    Q_OBJECT
public:
    explicit TfAllPatientHeaderDataEntry(QWidget* parent = nullptr);

    // Takes a date of birth not after now that differs from the shown one;
    // the age is left alone.
    void UpdateAgeFromDOB() override;
    void CalculateConfidenceInterval() override;
};
