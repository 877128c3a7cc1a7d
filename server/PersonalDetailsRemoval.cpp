/*
 * Deletes patient and record entries from the personal-details file by server id. The file is
 * locked and loaded, the matching elements are taken out of the document in memory, and the file
 * is then replaced in one step. The counts reach the caller only after that replacement.
 */
#include "server/PersonalDetailsRemoval.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TellUser.h"
#include "server/HelpPages.h"
#include "server/MessageAndUrlService.h"
#include "server/PersonalDetailsFileRewrite.h"
#include "server/PersonalDetailsFiles.h"
#include "server/PersonalDetailsXml.h"

namespace {

// Deletes every child element of the list whose id attribute is id; answers how many went.
int RemoveEntries(pugi::xml_node list, const char* element, const char* attribute, int32_t id)
{
    // The id is compared as decimal text, the form attributes have in the document.
    const QString wanted = QString::number(id);
    int count = 0;
    // The next sibling is fetched before the removal because a removed node can no longer be
    // followed. The loop runs on after a match, so duplicates of an id all go and are all counted;
    // a missing list gives 0.
    for (pugi::xml_node child = list.child(element); child;) {
        const pugi::xml_node next = child.next_sibling(element);
        if (KpdAttribute(child, attribute) == wanted) {
            list.remove_child(child);
            ++count;
        }
        child = next;
    }
    return count;
}

} // namespace

bool RemovePersonalDetails(const QString& fileName, const std::vector<int32_t>& internetPatientIds,
    const std::vector<int32_t>& internetRecordIds, IProcessUserMessage* sink,
    TPersonalDetailsRemoval& removed)
{
    // Reset first, so a caller sees zero counts after a failure.
    removed = {};
    if (!PersonalDetailsFileExists(fileName, sink))
        return false;
    try {
        TPersonalDetailsFileRewrite rewrite(fileName);
        const bool opened = rewrite.Open();
        if (!opened || !rewrite.Existed()) {
            const QString reason = opened ? QStringLiteral("File not found") : rewrite.Reason();
            ShowServerMessageAndUrl(QStringLiteral("Cannot delete"),
                QStringLiteral("Cannot delete the patients and/or records as the patient details file could "
                               "not be opened, message returned: ")
                    + reason,
                QString::fromLatin1(HelpPagePersonalDetailsFile));
            return false;
        }
        const std::unique_ptr<TPersonalDetailsXml> document = LoadPersonalDetailsXml(rewrite.File(), sink);
        if (!document)
            return false;
        const pugi::xml_node root = document->Root();
        // Counted aside until the write succeeds. An id given twice adds nothing the second time,
        // as its entries are already gone.
        TPersonalDetailsRemoval counted;
        for (const int32_t id : internetPatientIds)
            counted.patientsdeleted +=
                RemoveEntries(root.child("patients"), "patient", "internetpatientid", id);
        for (const int32_t id : internetRecordIds)
            counted.recordsdeleted += RemoveEntries(root.child("records"), "record", "internetrecordid", id);
        // Runs even when no entry matched, so the file is then still rewritten and the answer is
        // true with zero counts.
        rewrite.Replace(PersonalDetailsXmlBytes(*document));
        removed = counted;
        return true;
    } catch (const Exception& error) {
        TellUser(sink, QStringLiteral("Could not save the patient details"),
            QStringLiteral("Unexpected Error: ") + error.Message(),
            QString::fromLatin1(HelpPagePersonalDetailsFile));
        return false;
    }
}
