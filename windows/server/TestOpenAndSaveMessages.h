#pragma once

#include "windows/server/TwoStepTestBatch.h"

#include <memory>

class TInternetPersonalDetails;
class TProcessUserMessagesStoreInMemory;
class TSpirometryRecordContainer;

// "Test Open And Save Tarvo Server Records", a developer batch: opens every
// record of the personal-details file from the record server, and after a
// rest saves it back and writes its local encrypted backup. A failed open or
// save is listed and pauses the run; after Restart the record's save runs
// all the same. An open that raises is listed under the record's server id
// and its save is skipped.
class Tftestopenandsavemessages : public TTwoStepTestBatch
{
    Q_OBJECT
public:
    explicit Tftestopenandsavemessages(QWidget* parent = nullptr);
    ~Tftestopenandsavemessages() override;

protected:
    QString SuccessCaption() override { return QStringLiteral("Records tested successfully"); }
    QString FailureCaption() override { return QStringLiteral("Records that could not be opened"); }
    std::unique_ptr<TInternetPersonalDetailsList> LoadEntries() override;
    void OperationsFinished() override;
    void FirstStep() override;
    void SecondStep() override;

    // Sends the open request for the entry into record; answers whether it succeeded.
    virtual bool OpenRecord(const TInternetPersonalDetails& entry, TSpirometryRecordContainer& record,
        const std::shared_ptr<TProcessUserMessagesStoreInMemory>& messages);

    // The record of the last open step.
    std::unique_ptr<TSpirometryRecordContainer> frecord;
};

// Opens the window among the main window's child windows.
void ShowTestOpenAndSaveInternetRecords();
