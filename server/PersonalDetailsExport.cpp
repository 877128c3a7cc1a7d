/*
 * Builds lists of identities to hand out and writes such a list to a file of its own. The builders
 * fill the returned list with newly allocated entries, so marking or anonymising them leaves the
 * source alone. The writer serialises a list to XML in memory, swaps the bytes into place through
 * QSaveFile and tells the sink how it went.
 */
#include "server/PersonalDetailsExport.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/FileFailureReason.h"
#include "foundation/core/TellUser.h"
#include "record/SpirometryRecord.h"
#include "record/SpirometryRecordList.h"
#include "server/HelpPages.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsXml.h"

#include <QSaveFile>

#include <cerrno>

namespace {

// The order counts: the flags are set after Copy so that it cannot overwrite them, and anonymising
// comes last, on the finished copy.
void AddCopy(
    TInternetPersonalDetailsList& list, const TInternetPersonalDetails& entry, bool readOnly, bool anonymous)
{
    auto* copy = new TInternetPersonalDetails();
    copy->Copy(entry);
    // Set on its own, so the copy has the entry's save time whatever Copy does with it.
    copy->SaveDateTime = entry.SaveDateTime;
    if (readOnly) {
        copy->ReadOnlyRecord = true;
        copy->ReadOnlyPatient = true;
    }
    if (anonymous)
        copy->Anonymise();
    list.Add(copy);
}

std::unique_ptr<TInternetPersonalDetailsList> OwningList()
{
    auto list = std::make_unique<TInternetPersonalDetailsList>();
    // The entries are added as raw new objects with no other owner, so the list has to free them.
    list->SetFreeObjects(true);
    return list;
}

} // namespace

std::unique_ptr<TInternetPersonalDetailsList> PersonalDetailsForExport(
    const TInternetPersonalDetailsList& source, const std::vector<int32_t>& internetRecordIds, bool readOnly,
    bool anonymous)
{
    auto list = OwningList();
    // An id given twice is copied twice: ids 7, 9, 7 against a source holding only 7 make two
    // AddCopy calls.
    for (const int32_t id : internetRecordIds)
        if (const int index = source.indexOfInternetRecordId(id); index >= 0)
            AddCopy(*list, *source.getByIndex(index), readOnly, anonymous);
    return list;
}

std::unique_ptr<TInternetPersonalDetailsList> PersonalDetailsForExport(
    const TInternetPersonalDetailsList& source, bool readOnly, bool anonymous)
{
    auto list = OwningList();
    for (int i = 0; i < source.Count(); ++i)
        AddCopy(*list, *source.getByIndex(i), readOnly, anonymous);
    return list;
}

std::unique_ptr<TInternetPersonalDetailsList> ServerRecordsPersonalDetails(
    const TSpirometryRecordListReadOnly& records)
{
    auto list = OwningList();
    for (int i = 0; i < records.Count(); ++i) {
        const TSpirometryRecordReadOnly& record = records.getSpirometryRecordReadOnly(i);
        if (!record.Demographic().InInternetDatabase())
            continue;
        auto* details = new TInternetPersonalDetails();
        details->readFromSpirometryRecord(record);
        list->Add(details);
    }
    return list;
}

bool WritePersonalDetailsExport(
    TInternetPersonalDetailsList& list, const QString& fileName, IProcessUserMessage* sink)
{
    QString reason;
    try {
        TPersonalDetailsXml document;
        list.writeToBlankXMLRoot(document);
        const QByteArray bytes = document.SaveToBytes();
        QSaveFile file(fileName);
        // Where no temporary file can be made beside the target, open now fails instead of writing
        // straight over the old file.
        file.setDirectWriteFallback(false);
        errno = 0;
        // The chain stops before commit on a short write or a failed flush, and QSaveFile then
        // discards its temporary file.
        if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
            && file.commit()) {
            TellUser(sink, QStringLiteral("New patient details file created"),
                QStringLiteral("Patient details exported successfully"));
            return true;
        }
        reason = FileFailureReason(file, errno);
    } catch (const Exception& error) {
        reason = error.Message();
    }
    TellUser(sink, QStringLiteral("Cannot export the patient details"),
        QStringLiteral("Cannot export the patient details as the patient details file you chose could not be "
                       "opened. Message returned: ")
            + reason,
        QString::fromLatin1(HelpPagePersonalDetailsFile));
    return false;
}
