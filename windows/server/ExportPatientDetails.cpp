/*
 * Writes chosen patient identities to a separate personal-details file. The base dialog owns the
 * shared controls and the whole course of an export in actnExportExecute, and asks the derived
 * dialog for the data through DetailsToExport. One derived dialog rereads the user's file and
 * picks the ticked records from it; the other exports a list taken from the open records before it
 * is shown. The two functions at the end do the preliminary checks, lease the form and show it.
 * For the open records, LoadRecordsToExport has to run after the lease and before ShowModal.
 */
#include "windows/server/ExportPatientDetails.h"

#include "foundation/core/TellUser.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/ConnectGuarded.h"
#include "foundation/ui/FormCache.h"
#include "foundation/ui/WebAddress.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsExport.h"
#include "server/PersonalDetailsFiles.h"
#include "session/FileController.h"
#include "session/ProgramOptions.h"
#include "session/SessionDialogs.h"
#include "windows/base/GlobalFileDialogs.h"
#include "windows/base/HelpPages.h"
#include "windows/server/InternetRecordList.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// The label is made without a parent; the layout it is added to gives it one, and with it an
// owner.
QLabel* WrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

// The name is read from the options at each call and not stored, so a reused dialog follows a
// changed setting.
QString CurrentFile()
{
    return ProgramOptions().InternetPersonalDetailsFilename();
}

// Whether both names lead to the same file (the file need not exist).
bool SameFile(const QString& a, const QString& b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // The canonical path resolves links and relative parts, so two spellings of one file match. Qt
    // returns an empty string for a file that does not exist, which would make two missing files
    // look equal, so the absolute paths are compared unless both exist.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace

TExportPatientDetailsBase::TExportPatientDetailsBase(QWidget* parent)
    : TVaskForm(parent)
    , edtpersonalfile(new QLineEdit(this))
    , sbchoosepersonalfile(new QPushButton(QStringLiteral("..."), this))
    , cbanonymous(new QCheckBox(QStringLiteral("Anonymous"), this))
    , cbreadonly(new QCheckBox(QStringLiteral("Read Only"), this))
    , lsharing(new QLabel(this))
    , bok(new QPushButton(QStringLiteral("Ok"), this))
    , bcancel(new QPushButton(QStringLiteral("Cancel"), this))
    , bhelp(new QPushButton(QStringLiteral("Help"), this))
    , above(new QVBoxLayout)
{
    resize(560, 560);
    // The address is escaped because it stands inside a quoted HTML attribute, where a quote or an
    // ampersand would otherwise spoil the link.
    lsharing->setText(QStringLiteral("<a href=\"%1\" style=\"color:blue; text-decoration:underline\">"
                                     "Sharing your patient details file</a>")
                          .arg(HelpPages::SharingPatientDetails().toHtmlEscaped()));
    lsharing->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    ConnectGuarded(lsharing, &QLabel::linkActivated, this, [](const QString& link) { OpenWebAddress(link); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WrappedLabel(
        QStringLiteral("The best way to share records with co workers is to share your patient details file, "
                       "please see the link below for more information.")));
    layout->addWidget(lsharing);
    layout->addWidget(WrappedLabel(QStringLiteral(
        "If this is not possible then you can create a new patient details file which you can then email "
        "to a co worker. You can choose to anonymise the details for confidentiality and to make the "
        "records read only to ensure that the other party cannot corrupt your data.")));
    // The layout is still empty here. Derived constructors run later and fill it, yet their
    // controls appear at this place, and the stretch of 1 gives them the spare height.
    layout->addLayout(above, 1);
    layout->addWidget(WrappedLabel(
        QStringLiteral("Please tick the box if you would like the exported details to be anonymised")));
    layout->addWidget(cbanonymous);
    layout->addWidget(WrappedLabel(
        QStringLiteral("Please tick the box if you wish to allow only read only access to your records")));
    layout->addWidget(cbreadonly);
    layout->addWidget(
        WrappedLabel(QStringLiteral("Please select the file to export the patient details to")));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtpersonalfile, 1);
    sbchoosepersonalfile->setFixedWidth(30);
    fileRow->addWidget(sbchoosepersonalfile);
    layout->addLayout(fileRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {bok, bcancel, bhelp})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    bok->setDefault(true);
    BindHelpButton(bhelp);
    cbanonymous->setChecked(true);
    cbreadonly->setChecked(true);
    // The text box is not connected yet, so the state of Ok must be worked out once by hand; with
    // the box empty, Ok starts disabled.
    actnExportUpdate();

    ConnectGuarded(bok, &QPushButton::clicked, this, [this] { actnExportExecute(); });
    ConnectGuarded(bcancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(edtpersonalfile, &QLineEdit::textChanged, this, [this] { actnExportUpdate(); });
    // Setting the text fires textChanged, which enables Ok through actnExportUpdate. A cancelled
    // file dialog leaves the earlier name in place.
    ConnectGuarded(sbchoosepersonalfile, &QPushButton::clicked, this, [this] {
        QFileDialog& dialog = SaveKPDDialog();
        if (ExecuteFileDialog(dialog) && !dialog.selectedFiles().isEmpty())
            edtpersonalfile->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    });
}

void TExportPatientDetailsBase::initialise()
{
    SetHelpUrl(HelpPages::ExportPatientDetails());
    cbanonymous->setChecked(true);
    cbreadonly->setChecked(true);
    // The file name of the previous use is not cleared, so Ok is set again from whatever the box
    // still holds.
    actnExportUpdate();
}

void TExportPatientDetailsBase::actnExportUpdate()
{
    // The name is trimmed just as in actnExportExecute, so a name of spaces only keeps Ok
    // disabled.
    bok->setEnabled(!edtpersonalfile->text().trimmed().isEmpty());
}

// The steps go from refusal to writing: the name, the user's own file, the data, the question
// about overwriting, then the export. Each early return leaves the dialog open with its settings,
// so the user can correct something and press Ok again.
void TExportPatientDetailsBase::actnExportExecute()
{
    const QString fileName = edtpersonalfile->text().trimmed();
    if (fileName.isEmpty())
        return;
    const IProcessUserMessagePtr popups = PopupUserMessages();
    // Writing the export over the user's own file would lose every identity it holds.
    if (SameFile(fileName, CurrentFile())) {
        TellUser(popups.get(), QStringLiteral("Cannot export the patient details"),
            QStringLiteral(
                "Cannot export the patient details as the patient details file you chose could not be "
                "opened. Message returned: it is the patient details file Tarvo is using"));
        return;
    }
    // The data is fetched before the overwrite question, so the user is not asked about replacing
    // a file when there is nothing to write. A null result needs no message here, because
    // DetailsToExport reports its own failures.
    const std::unique_ptr<TInternetPersonalDetailsList> details = DetailsToExport();
    if (!details)
        return;
    // A new file skips the question, since the second operand is evaluated only when the file
    // exists. Any answer other than IDOK counts as a refusal.
    if (QFileInfo::exists(fileName)
        && ShowMessageBox(u'"' + fileName + QStringLiteral("\" already exists, do you want to overwrite it?"),
               MB_OKCANCEL)
            != IDOK)
        return;
    if (WritePersonalDetailsExport(*details, fileName, popups.get()))
        accept();
}

// The record list is created without a parent and gets one when its frame's layout takes it in. It
// stays empty until showEvent fills it.
Tfexportpatientdetails::Tfexportpatientdetails(QWidget* parent)
    : TExportPatientDetailsBase(parent)
    , frRecords(new TfrInternetRecordList)
{
    setWindowTitle(QStringLiteral("Export Patient Details"));
    frRecords->SetCheckBoxes(true);
    above->addWidget(WrappedLabel(QStringLiteral("Please choose the records to export from the list below")));
    auto* pfrrecords = new QWidget;
    auto* frame = new QVBoxLayout(pfrrecords);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(frRecords);
    above->addWidget(pfrrecords, 1);
}

Tfexportpatientdetails::~Tfexportpatientdetails() = default;

void Tfexportpatientdetails::showEvent(QShowEvent* event)
{
    TExportPatientDetailsBase::showEvent(event);
    // Entries for which the function returns true are listed, so read-only ones cannot be ticked
    // and so cannot be exported from here.
    frRecords->listRecords([](const TInternetPersonalDetails& entry) { return !entry.ReadOnlyRecord; });
    frRecords->AutoSizeColumns();
}

void Tfexportpatientdetails::hideEvent(QHideEvent* event)
{
    // Accepting hides the dialog and so empties the list. DetailsToExport can read the ticks
    // because it runs before accept, but a caller cannot read them after ShowModal returns.
    frRecords->clearRecords();
    TExportPatientDetailsBase::hideEvent(event);
}

void Tfexportpatientdetails::keyPressEvent(QKeyEvent* event)
{
    // While the file name box has the focus the search is not tried, so typing a name does not
    // move the list. Keys the search does not use go on to the base class, which keeps Enter and
    // Escape working.
    if (!edtpersonalfile->hasFocus()
        && frRecords->IncrementalSearchKey(event->key(), event->modifiers(), event->text())) {
        event->accept();
        return;
    }
    TExportPatientDetailsBase::keyPressEvent(event);
}

// The rows supply only the ids; the identities come from a fresh reading of the file. A change
// made to the file since the list was filled therefore reaches the export.
std::unique_ptr<TInternetPersonalDetailsList> Tfexportpatientdetails::DetailsToExport()
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    if (!PersonalDetailsFileExists(CurrentFile(), popups.get()))
        return nullptr;
    const std::unique_ptr<TInternetPersonalDetailsList> fresh = LoadPersonalDetailsRecords(popups.get());
    if (!fresh)
        return nullptr;
    // Tree row i and getPersonalDetails(i) must mean the same entry. With rows holding ids 11, 12
    // and 13 and the first and last ticked, the result is 11 and 13; with no ticks the empty list
    // is passed on as it is.
    std::vector<int32_t> ticked;
    for (int i = 0; i < frRecords->Count(); ++i)
        if (frRecords->lvRecords()->topLevelItem(i)->checkState(0) == Qt::Checked)
            ticked.push_back(frRecords->getPersonalDetails(i)->InternetRecordId);
    return PersonalDetailsForExport(*fresh, ticked, cbreadonly->isChecked(), cbanonymous->isChecked());
}

TfExportPatientDetailsOpenRecords::TfExportPatientDetailsOpenRecords(QWidget* parent)
    : TExportPatientDetailsBase(parent)
    , lNumberToExport(new QLabel(this))
    , FRecordsToExport(std::make_unique<TInternetPersonalDetailsList>())
{
    setWindowTitle(QStringLiteral("Export Patient Details for open records"));
    resize(560, 420);
    above->addWidget(WrappedLabel(QStringLiteral(
        "Any records you have open at the moment will be exported. If you want to export records without "
        "having to open them please close this form and click on \"Tools - Export Patient Details\" from "
        "the main menu.")));
    above->addWidget(lNumberToExport);
    above->addStretch();
}

// Defined here, where TInternetPersonalDetailsList is a complete type; the header only declares
// it, and the unique_ptr member needs the full type to delete it.
TfExportPatientDetailsOpenRecords::~TfExportPatientDetailsOpenRecords() = default;

// Drops the identities of the previous use. The list is replaced by an empty one and not by null,
// because RecordsToExport and DetailsToExport dereference it without a check.
void TfExportPatientDetailsOpenRecords::initialise()
{
    TExportPatientDetailsBase::initialise();
    FRecordsToExport = std::make_unique<TInternetPersonalDetailsList>();
    lNumberToExport->clear();
}

bool TfExportPatientDetailsOpenRecords::LoadRecordsToExport()
{
    // The new list is stored before it is counted, so after a false result the member holds the
    // empty list and nothing from an earlier call.
    FRecordsToExport = ServerRecordsPersonalDetails(FileController().AllRecords());
    if (FRecordsToExport->Count() == 0) {
        TellUser(PopupUserMessages().get(),
            QStringLiteral(
                "There are no open records that are on the Tarvo Server so there is nothing to export"));
        return false;
    }
    lNumberToExport->setText(QStringLiteral("You have ") + QString::number(FRecordsToExport->Count())
        + QStringLiteral(" open records which will be exported."));
    return true;
}

// The identities are those stored by LoadRecordsToExport, while the two tick boxes are read at the
// press of Ok. Changing a box and pressing Ok again therefore takes effect without loading the
// records again.
std::unique_ptr<TInternetPersonalDetailsList> TfExportPatientDetailsOpenRecords::DetailsToExport()
{
    // A copy each time: a cancelled overwrite must leave the details as they were.
    return PersonalDetailsForExport(*FRecordsToExport, cbreadonly->isChecked(), cbanonymous->isChecked());
}

int ShowExportPatientDetails()
{
    const IProcessUserMessagePtr popups = PopupUserMessages();
    // The second check runs only when the first succeeds, and a failure of either returns before a
    // form is leased.
    if (!CheckPersonalDetailsFile(CurrentFile(), popups.get())
        || !PersonalDetailsFileExists(CurrentFile(), popups.get()))
        return QDialog::Rejected;
    TFormLease<Tfexportpatientdetails> form;
    return form->ShowModal();
}

int ShowExportPatientDetailsOpenRecords()
{
    // Preparing a leased form empties its list, so the records must be loaded after this line. The
    // lease lasts until the function returns, which keeps the form valid throughout ShowModal.
    TFormLease<TfExportPatientDetailsOpenRecords> form;
    if (!form->LoadRecordsToExport())
        return QDialog::Rejected;
    return form->ShowModal();
}
