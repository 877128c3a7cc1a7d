#pragma once

#include "server/RecordSearchRequests.h"
#include "windows/server/InternetListFrame.h"

#include <functional>

class TInternetPersonalDetails;

// The server records of the personal-details file, one row per record:
// "Patient ID", "First Name", "Surname", "Start Date", "End Date"; the
// padlock marks a read-only record.
class TfrInternetRecordList : public TfrInternetList
{
    Q_OBJECT
public:
    using TFilter = std::function<bool(const TInternetPersonalDetails&)>;

    explicit TfrInternetRecordList(QWidget* parent = nullptr);

    QTreeWidget* lvRecords() const { return List(); }

    // Appends a row holding a copy of the details.
    QTreeWidgetItem* AddRecord(const TInternetPersonalDetails& details);
    // Lists, in file order, the record entries of the personal-details file
    // that pass the filter (read problems in pop-up messages), then sorts;
    // answers whether any row was listed.
    bool listRecords(const TFilter& filter);
    void clearRecords() { clearRows(); }
    // Adds every checked row, in order, to the target.
    void copyCheckedRecords(TfrInternetRecordList& target) const;
};

// Puts the records of a server search into a record list: each with the
// local identity of the same server record, or "no data" in the three name
// columns and server patient id -1 when the personal-details file does not
// know it.
class TListRecordsInFrame : public ITransferTTarvoOpenFiles
{
public:
    explicit TListRecordsInFrame(TfrInternetRecordList& frrecords);
    void TransferRecords(
        const ttarvoopenfiles& FRecords, const IProcessUserMessagePtr& UserMessageProcessor) override;

private:
    TfrInternetRecordList& frrecords;
};
