#pragma once

#include "windows/epr/NewEPRRecord.h"

class TSpirometryRecordReadOnly;

// "Save into EPR": ties an open record that is not yet in the EPR to a
// received request. The record's own values stay; only empty ones are
// filled from the EPR, and what differs from the request is listed to check.
class TfSaveAsNewEPRRecord : public TfNewEPRRecord
{
    Q_OBJECT
public:
    explicit TfSaveAsNewEPRRecord(QWidget* parent = nullptr);

    // Raises EEPR "This peak flow record is already in the EPR" for a record
    // marked as in the EPR, before anything is shown.
    int ShowModal(TSpirometryRecordContainer& record) override;

protected:
    void ShowRecordData() override;
    void ListWarnings() override;

private:
    const TSpirometryRecordReadOnly* FExistingPatient = nullptr;
};
