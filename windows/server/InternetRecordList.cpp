/*
 * Fills a tree with server records from two sources. listRecords reads the personal-details file
 * and keeps the entries a filter accepts, while TListRecordsInFrame takes the records a server
 * search returned and looks each one up in that same file by its server record id. Both empty the
 * list first and both add their rows through AddRecord, which fixes the column order.
 */
#include "windows/server/InternetRecordList.h"

#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "session/SessionDialogs.h"

#include <QTreeWidget>

TfrInternetRecordList::TfrInternetRecordList(QWidget* parent)
    : TfrInternetList({{QStringLiteral("Patient ID"), 80, TColumnKind::Id},
                          {QStringLiteral("First Name"), 85, TColumnKind::Name},
                          {QStringLiteral("Surname"), 85, TColumnKind::Name},
                          {QStringLiteral("Start Date"), 75, TColumnKind::Date},
                          {QStringLiteral("End Date"), 75, TColumnKind::Date}},
        parent)
{ }

QTreeWidgetItem* TfrInternetRecordList::AddRecord(const TInternetPersonalDetails& details)
{
    return AddRow(details,
        {details.PatientId, details.FirstName, details.FamilyName, ListedDate(details.StartDate),
            ListedDate(details.EndDate)},
        details.ReadOnlyRecord);
}

bool TfrInternetRecordList::listRecords(const TFilter& filter)
{
    clearRows();
    // Repainting is off while rows are added and has to be switched on again below. That is why a
    // failed load skips the loop and does not return early; the list is then empty and the answer
    // false.
    List()->setUpdatesEnabled(false);
    const std::unique_ptr<TInternetPersonalDetailsList> records =
        LoadPersonalDetailsRecords(PopupUserMessages().get());
    if (records)
        for (int i = 0; i < records->Count(); ++i)
            if (const TInternetPersonalDetails& entry = *records->getByIndex(i); !filter || filter(entry))
                AddRecord(entry);
    ResetSearch();
    List()->setUpdatesEnabled(true);
    Sort();
    return Count() > 0;
}

void TfrInternetRecordList::copyCheckedRecords(TfrInternetRecordList& target) const
{
    for (int i = 0; i < Count(); ++i)
        if (List()->topLevelItem(i)->checkState(0) == Qt::Checked)
            target.AddRecord(*getPersonalDetails(i));
}

TListRecordsInFrame::TListRecordsInFrame(TfrInternetRecordList& frrecords)
    : frrecords(frrecords)
{ }

void TListRecordsInFrame::TransferRecords(
    const ttarvoopenfiles& FRecords, const IProcessUserMessagePtr& UserMessageProcessor)
{
    frrecords.clearRecords();
    const std::unique_ptr<TInternetPersonalDetailsList> local =
        LoadPersonalDetailsRecords(UserMessageProcessor.get());
    // Without the file's entries the frame stays empty, as it was cleared above; no "no data" rows
    // are made.
    if (!local)
        return;
    for (const ttarvoopenfile& record : FRecords) {
        const int index = local->indexOfInternetRecordId(record.recordid);
        if (index >= 0) {
            frrecords.AddRecord(*local->getByIndex(index));
            continue;
        }
        TInternetPersonalDetails unknown;
        unknown.PatientId = QStringLiteral("no data");
        unknown.FirstName = QStringLiteral("no data");
        unknown.FamilyName = QStringLiteral("no data");
        unknown.InternetPatientId = -1;
        // The record id and the dates come from the search itself, so the row can still be matched
        // by its id.
        unknown.InternetRecordId = record.recordid;
        unknown.StartDate = record.startdate;
        unknown.EndDate = record.enddate;
        frrecords.AddRecord(unknown);
    }
}
