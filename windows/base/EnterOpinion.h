#pragma once

#include "record/TarvoEnumerations.h"
#include "windows/base/EnterComments.h"

class QComboBox;
class TSpirometryRecordContainer;

// "Enter Opinion": an expert's score and text. The text may be empty, but it
// must not hold the personal details of the patient of SerialSpirometryRecord.
class TfEnterOpinion : public TEnterComments
{
    Q_OBJECT
public:
    explicit TfEnterOpinion(QWidget* parent = nullptr);

    // The chosen score (the list holds the scores in their order).
    TExpertScore Verdict() const;
    void SetVerdict(TExpertScore value);
    // The record the opinion is about (not owned); none skips the personal-details rule.
    TSpirometryRecordContainer* SerialSpirometryRecord() const { return FRecord; }
    void SetSerialSpirometryRecord(TSpirometryRecordContainer* value) { FRecord = value; }

    // The base checks, then the personal-details rule on the text.
    T3S Validate(QString& messages) override;
    // Always tsYes: an opinion may be a score alone.
    T3S CheckComment(QString& messages) override;

    QGroupBox* gbOpinion;
    QLabel* lblVerdict;
    QComboBox* cbVerdict;

private:
    TSpirometryRecordContainer* FRecord = nullptr;
};
