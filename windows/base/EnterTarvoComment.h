#pragma once

#include "windows/base/EnterCommentsForDateRange.h"

class TSpirometryRecordContainer;

// "Tarvo Comment": a comment on a period of one record, which must not hold
// the personal details of that record's patient.
class TfenterTarvoComment : public TfEnterCommentsForDateRange
{
    Q_OBJECT
public:
    explicit TfenterTarvoComment(QWidget* parent = nullptr);

    // The record the comment belongs to (not owned); none skips the personal-details rule.
    TSpirometryRecordContainer* SerialSpirometryRecord() const { return FRecord; }
    void SetSerialSpirometryRecord(TSpirometryRecordContainer* value) { FRecord = value; }

    // The date-range checks, then the personal-details rule on the text.
    T3S Validate(QString& messages) override;

protected:
    // Sets the help page, then shows as the base does.
    void FormShow() override;

private:
    TSpirometryRecordContainer* FRecord = nullptr;
};
