// The one-entry-at-a-time edits of the header's lists that the patient
// editors make. Each change is one edit of the header.

#include "foundation/core/Exceptions.h"
#include "foundation/core/UpdateBracket.h"
#include "record/Demographic.h"
#include "record/ModelMessages.h"

namespace {

// Keeps the header's lists of jobs, treatments, devsets, agents, supplemental information and work
// exposures in step with what the user enters. The public methods for the three plain text lists
// hand their list to the shared AddText, RenameText, DeleteText and ClearTexts. Where a method
// checks for a duplicate or for nothing to do, it does so before opening a TVaskEditGuard on the
// header, so a refused or empty change starts no edit. Otherwise the order is guard, list change,
// Commit, and an exception in the list change skips the Commit. The last two methods instead carry
// included flags and colours between exposure lists.
void ShowAlreadyEntered(const QString& text)
{
    ShowModelMessage(AlreadyEnteredMessage(text));
}

} // namespace

void TDemographic::AddText(TVaskStringList& list, const QString& text)
{
    if (list.IndexOf(text) != -1) {
        ShowAlreadyEntered(text);
        return;
    }
    TVaskEditGuard edit(*this);
    list.Add(text);
    edit.Commit();
}

// The index must be valid on entry, as the entry is read before any other check. Renaming an entry
// to the text it already has ends quietly, with no message and no edit.
void TDemographic::RenameText(TVaskStringList& list, int index, const QString& text)
{
    if (list.getByIndex(index) == text)
        return;
    const int j = list.IndexOf(text);
    // A match at the entry's own index is no duplicate. An identical text has already returned
    // above, so such a match means IndexOf compares more loosely than ==, and the rename may go
    // ahead.
    if (j != -1 && j != index) {
        ShowAlreadyEntered(text);
        return;
    }
    TVaskEditGuard edit(*this);
    list.setByIndex(index, text);
    edit.Commit();
}

// The index goes to the list unchecked, so the caller must pass that of an existing entry.
void TDemographic::DeleteText(TVaskStringList& list, int index)
{
    TVaskEditGuard edit(*this);
    list.Delete(index);
    edit.Commit();
}

void TDemographic::ClearTexts(TVaskStringList& list)
{
    // Clearing an empty list would otherwise count as an edit of the header.
    if (list.Count() == 0)
        return;
    TVaskEditGuard edit(*this);
    list.Clear();
    edit.Commit();
}

void TDemographic::AddJob(const QString& text)
{
    AddText(Jobs(), text);
}

void TDemographic::AddTreatment(const QString& text)
{
    AddText(Treatments(), text);
}

void TDemographic::AddDevSet(const QString& text)
{
    AddText(DevSets(), text);
}

void TDemographic::RenameJob(int index, const QString& text)
{
    RenameText(Jobs(), index, text);
}

void TDemographic::RenameTreatment(int index, const QString& text)
{
    RenameText(Treatments(), index, text);
}

void TDemographic::RenameDevSet(int index, const QString& text)
{
    RenameText(DevSets(), index, text);
}

void TDemographic::DeleteJob(int index)
{
    DeleteText(Jobs(), index);
}

void TDemographic::DeleteTreatment(int index)
{
    DeleteText(Treatments(), index);
}

void TDemographic::DeleteDevSet(int index)
{
    DeleteText(DevSets(), index);
}

void TDemographic::DeleteJobs()
{
    ClearTexts(Jobs());
}

void TDemographic::DeleteTreatments()
{
    ClearTexts(Treatments());
}

void TDemographic::DeleteDevSets()
{
    ClearTexts(DevSets());
}

void TDemographic::AddAgent(const QString& name)
{
    if (Agents().IndexOfName(name, 0) != -1) {
        ShowAlreadyEntered(name);
        return;
    }
    // The agent is built and named before the edit opens, so a failure here leaves the header
    // untouched. The move then gives the list ownership of it.
    auto agent = std::make_unique<TTarvoAgentContainer>();
    agent->EditableItem().SetAgent(name);
    TVaskEditGuard edit(*this);
    Agents().Add(std::move(agent));
    edit.Commit();
}

void TDemographic::DeleteAgent(int index)
{
    TVaskEditGuard edit(*this);
    Agents().Delete(index);
    edit.Commit();
}

void TDemographic::DeleteAgents()
{
    if (Agents().Count() == 0)
        return;
    TVaskEditGuard edit(*this);
    Agents().Clear();
    edit.Commit();
}

// Replaces the whole list, as one edit even when si is empty. si must not be the header's own
// list, because its entries are read after the Clear.
void TDemographic::setSupplementalInformation(const TVaskStringListReadOnly& si)
{
    TVaskEditGuard edit(*this);
    {
        TVaskStringList& list = SupplementalInformation();
        // The inner braces end this bracket before the Commit, so the list's batch closes while
        // the header's edit is still open.
        TUpdateBracket<TVaskStringList> batch(list);
        list.Clear();
        for (int i = 0; i < si.Count(); ++i)
            list.AddnameValuePair(si.getName(i), si.getValue(i));
    }
    edit.Commit();
}

// Unlike AddText, this takes a text that is already in the list.
void TDemographic::AddSupplementalInfo(const QString& text)
{
    TVaskEditGuard edit(*this);
    SupplementalInformation().Add(text);
    edit.Commit();
}

void TDemographic::AddWorkExposure(const QString& exposure, bool included, TColor colour)
{
    TWorkExposureList& list = RecordWorkExposures();
    // IndexOf needs an item to look for, so a temporary one is made from the description. The
    // caller's included flag and colour take no part in the search.
    const TWorkExposureContainer probe(exposure, false, 0);
    if (list.IndexOf(probe.ReadOnlyItem()) != -1) {
        ShowAlreadyEntered(exposure);
        return;
    }
    TVaskEditGuard edit(*this);
    list.Add(exposure, included, colour);
    edit.Commit();
}

void TDemographic::RenameWorkExposure(int index, const QString& exposure, TColor colour)
{
    TWorkExposureList& list = RecordWorkExposures();
    const TWorkExposureReadOnly& current = list.ReadOnlyItem(index);
    if (current.Description() == exposure && current.Colour() == colour)
        return;
    // The duplicate search runs only when the description changes. A mere change of colour would
    // otherwise find the entry itself and be refused.
    if (current.Description() != exposure && list.IndexOfDescription(exposure) != -1) {
        ShowAlreadyEntered(exposure);
        return;
    }
    TVaskEditGuard edit(*this);
    TWorkExposure& item = list.getWorkExposure(index);
    // The item has its own edit nested in the header's, and is committed first, so both of its
    // changes fall inside the one header edit.
    TVaskEditGuard itemEdit(item);
    item.SetDescription(exposure);
    item.SetColour(colour);
    itemEdit.Commit();
    edit.Commit();
}

// Takes over included flags and colours by position, never descriptions. Both lists must hold the
// same descriptions in the same order, or it throws.
void TDemographic::UpdateYourExposureList(const TWorkExposureList& we)
{
    TWorkExposureList& own = RecordWorkExposures();
    if (own.Count() != we.Count())
        throw Exception(QStringLiteral("Incompatible Work Exposure lists - Different Counts"));
    for (int i = 0; i < own.Count(); ++i) {
        const TWorkExposureReadOnly& theirs = we.ReadOnlyItem(i);
        if (own.ReadOnlyItem(i).Description() != theirs.Description())
            throw Exception(QStringLiteral("Incompatible Work Exposure lists - Different Exposures"));
        TWorkExposure& exposure = own.getWorkExposure(i);
        exposure.SetIncluded(theirs.Included());
        exposure.SetColour(theirs.Colour());
    }
}

// Refills we from the stored interpretation while keeping the choices already made in it. If we
// holds Flour as included and the stored list holds Flour and Latex, Flour keeps its flag and
// colour from we, Latex comes with its stored ones, and an entry found only in we is dropped.
void TDemographicReadOnly::UpdateMyExposurelist(TWorkExposureListContainer& we) const
{
    TWorkExposureListContainer earlier;
    // This copy must be taken first, since the Copy into list below overwrites the only record of
    // the earlier flags and colours.
    earlier.Editable().Copy(we.Locked());
    TWorkExposureList& list = we.Editable();
    list.Copy(StoredInterpretation().WorkExposures());
    for (int i = 0; i < list.Count(); ++i) {
        const int j = earlier.Locked().IndexOf(list.ReadOnlyItem(i));
        if (j == -1)
            continue;
        const TWorkExposureReadOnly& kept = earlier.Locked().ReadOnlyItem(j);
        TWorkExposure& exposure = list.getWorkExposure(i);
        exposure.SetIncluded(kept.Included());
        exposure.SetColour(kept.Colour());
    }
}
