/*
 * Routes each object added to a report document either into its own list or into the open
 * keep-together section. The section pointer decides: StartKeepTogether sets it, AddItem checks it
 * on each call, and EndKeepTogether clears it and appends the section as a single object.
 */
#include "foundation/report/ReportDocument.h"

#include "foundation/report/ReportDisplayObject.h"
#include "foundation/report/ReportExceptions.h"
#include "foundation/report/ReportKeepTogether.h"

TVaskReportDocument::TVaskReportDocument() = default;

TVaskReportDocument::~TVaskReportDocument() = default;

void TVaskReportDocument::AddItem(TObject* o)
{
    if (!FKeepTogether) {
        TVaskReportDocumentObjectList::AddItem(o);
        return;
    }
    auto* docobject = dynamic_cast<TVaskReportDocumentObject*>(o);
    Q_ASSERT(docobject != nullptr);
    if (dynamic_cast<TVaskReportKeepTogetherObject*>(docobject) != nullptr)
        throw EKeepTogetherError(QStringLiteral("Nested Keep Together sections are not allowed."));
    if (docobject->isTableObject())
        throw EKeepTogetherError(QStringLiteral("Tables are not allowed within Keep Together sections."));
    if (FKeepTogether->KeepTogethers().Count() == 0
        && dynamic_cast<TVaskReportDisplayObject*>(docobject) == nullptr)
        throw EKeepTogetherError(
            QStringLiteral("First object in a Keep Together section must be a display object."));
    // Ownership is taken only after the checks above, so a throw leaves the object with the
    // caller, and the list's Add then frees it.
    FKeepTogether->AddMember(std::unique_ptr<TVaskReportDocumentObject>(docobject));
}

void TVaskReportDocument::Clear()
{
    TVaskReportDocumentObjectList::Clear();
    FHeader.Clear();
    FFooter.Clear();
}

void TVaskReportDocument::StartKeepTogether(bool allowacross, bool allowdown)
{
    if (FKeepTogether)
        throw EKeepTogetherError(QStringLiteral("Cannot nest KeepTogether sections."));
    FKeepTogether = std::make_unique<TVaskReportKeepTogetherObject>(allowacross, allowdown);
}

void TVaskReportDocument::EndKeepTogether()
{
    if (!FKeepTogether)
        throw EKeepTogetherError(
            QStringLiteral("EndKeepTogether encountered without corresponding StartKeepTogether."));
    // Moving the section out first empties the member, so the Add below takes the plain list path;
    // with the member still set, AddItem would refuse the section as nested.
    std::unique_ptr<TVaskReportKeepTogetherObject> section = std::move(FKeepTogether);
    Add(std::move(section));
}
