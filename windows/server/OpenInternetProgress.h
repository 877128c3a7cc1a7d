#pragma once

#include "record/SpirometryRecordClient.h"
#include "windows/server/PerformMultipleAsyncMessages.h"

#include <memory>

class IStoreUserMessages;
class TInternetPersonalDetailsList;
class TSpirometryRecordContainer;

// "Opening Records": downloads each chosen server record in turn, joins its
// identity, and hands the records the open-records registry accepts to it
// (into the records in use, its clients told once at the end). A record that
// cannot be downloaded, fails its check, is already open, or whose loading
// options fail is listed under "Records that could not be opened" with the
// messages that explain it; a clash with an open record of the same patient
// is a warning under a success.
class Tfopeninternetprogress : public Tfperformmultipleasyncmessages
{
    Q_OBJECT
public:
    explicit Tfopeninternetprogress(QWidget* parent = nullptr);

    const TInternetPersonalDetailsList* FRecordsToOpen = nullptr;
    TTarvoLoadingOptions FLoadingOptions{};

protected:
    void StartOperations() override;
    void OperationsFinished() override;
    void ShowOperationProgress() override;
    void PerformOperation() override;
    QString SuccessCaption() override { return QStringLiteral("Records opened successfully"); }
    QString FailureCaption() override { return QStringLiteral("Records that could not be opened"); }

private:
    void OpenOneRecord();
    // Admits the record to the registry; answers whether it was taken.
    bool AddOpenedRecord(std::unique_ptr<TSpirometryRecordContainer>& record, IStoreUserMessages& messages);
};

// Opens the chosen server records through "Opening Records" and answers how
// many were added to the open-records registry.
int OpenServerRecords(const TInternetPersonalDetailsList& records, TTarvoLoadingOptions options);
