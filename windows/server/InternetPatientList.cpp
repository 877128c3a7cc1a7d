#include "windows/server/InternetPatientList.h"

#include "foundation/ui/ConnectGuarded.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "session/FileController.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"

#include <QTreeWidget>

TfrInternetPatientList::TfrInternetPatientList(QWidget* parent)
    : TfrInternetList({{QStringLiteral("Patient ID"), 75, TColumnKind::Id},
                          {QStringLiteral("First Name"), 95, TColumnKind::Name},
                          {QStringLiteral("Surname"), 95, TColumnKind::Name},
                          {QStringLiteral("DOB"), 70, TColumnKind::Date}},
        parent)
{
    ConnectGuarded(List(), &QTreeWidget::itemClicked, this, [this] { lvpatientsClick(); });
}

QTreeWidgetItem* TfrInternetPatientList::AddPatient(const TInternetPersonalDetails& details)
{
    return AddRow(details,
        {details.PatientId, details.FirstName, details.FamilyName, ListedDate(details.DOB)},
        details.ReadOnlyPatient);
}

bool TfrInternetPatientList::listPatients(const TFilter& filter)
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    if (!PersonalDetailsFileExists(ProgramOptions().InternetPersonalDetailsFilename(), popups.get()))
        return false;
    clearRows();
    List()->setUpdatesEnabled(false);
    const std::unique_ptr<TInternetPersonalDetailsList> patients = LoadPersonalDetailsPatients(popups.get());
    if (patients)
        for (int i = 0; i < patients->Count(); ++i) {
            TInternetPersonalDetails entry;
            entry.Copy(*patients->getByIndex(i));
            if (filter && !filter(entry))
                continue;
            // The identity of an open record of the patient wins over the file.
            if (HasFileController()) {
                const TFileController& controller = FileController();
                for (int r = 0; r < controller.AllRecords().Count(); ++r) {
                    const TSpirometryRecordReadOnly& record = controller.getAllRecord(r).Locked();
                    if (record.Demographic().InternetPatientID() == entry.InternetPatientId) {
                        entry.readFromSpirometryRecord(record);
                        break;
                    }
                }
            }
            AddPatient(entry);
        }
    List()->setUpdatesEnabled(true);
    Sort();
    ResetSearch();
    return true;
}

void TfrInternetPatientList::copyCheckedPatients(TfrInternetPatientList& target) const
{
    for (int i = 0; i < Count(); ++i)
        if (List()->topLevelItem(i)->checkState(0) == Qt::Checked)
            target.AddPatient(*getPersonalDetails(i));
}

int TfrInternetPatientList::findPatientInList(int32_t internetPatientId) const
{
    for (int i = 0; i < Count(); ++i)
        if (getPersonalDetails(i)->InternetPatientId == internetPatientId)
            return i;
    return -1;
}

bool TfrInternetPatientList::matchPatientInList(int32_t internetPatientId)
{
    const int index = findPatientInList(internetPatientId);
    if (index < 0)
        return false;
    SelectRow(index);
    List()->setFocus();
    return true;
}

bool TfrInternetPatientList::matchPatientInList(
    const QString& patientId, const QString& firstName, const QString& surname)
{
    if (patientId.isEmpty() && firstName.isEmpty() && surname.isEmpty())
        return false;
    for (int i = 0; i < Count(); ++i) {
        const TInternetPersonalDetails& row = *getPersonalDetails(i);
        if (row.FamilyName.compare(surname, Qt::CaseInsensitive) == 0
            && row.PatientId.compare(patientId, Qt::CaseInsensitive) == 0
            && row.FirstName.compare(firstName, Qt::CaseInsensitive) == 0) {
            SelectRow(i);
            List()->setFocus();
            return true;
        }
    }
    return false;
}

int32_t TfrInternetPatientList::selectedPatientId() const
{
    return selectedPatientDetails().InternetPatientId;
}

const TInternetPersonalDetails& TfrInternetPatientList::selectedPatientDetails() const
{
    return static_cast<const TInternetListItem&>(*List()->selectedItems().first()).Details();
}

void TfrInternetPatientList::lvpatientsClick()
{
    StartSearchAt(List()->indexOfTopLevelItem(List()->currentItem()));
}
