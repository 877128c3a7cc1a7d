/*
 * Plays a user through the two wizards that tie a spirometry record to an EPR request, and checks
 * what they prefill, warn about, refuse and write back. A test leases a wizard and passes a record
 * container to its ShowModal, usually through Run, whose callback works the widgets in place of
 * the modal loop. Results are read from the record and the wizard's getters after ShowModal has
 * returned, while the lease still holds the form. The set-up has to store the root path and fetch
 * the EPR options before a wizard is used. Request numbers such as 20, 23 and 24 are rows of the
 * test database.
 */
#include "tests/epr/EprModuleFixture.h"

#include "epr/EprExceptions.h"
#include "epr/EprLinkServices.h"
#include "epr/NewRecordData.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/ApplicationMessageBox.h"
#include "foundation/ui/CachedForm.h"
#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/StandardDialogs.h"
#include "foundation/ui/VaskListBox.h"
#include "foundation/ui/WizardStep.h"
#include "record/ModelMessages.h"
#include "record/SpirometryRecord.h"
#include "session/ProgramOptions.h"
#include "windows/base/JobsFrame.h"
#include "windows/epr/ListViewFromQuery.h"
#include "windows/epr/NewEPRRecord.h"
#include "windows/epr/SaveAsNewEPRRecord.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>

namespace {

// Compared as a whole with the message box text, so a change of wording in the wizard has to be
// made here too.
const QString TickThem =
    QStringLiteral("Please check the warnings and tick the boxes to indicate that you have done so.");

// Comparing the returned list checks the number and order of the rows as well as their wording.
QStringList Texts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace

// The wizards on the program's module, connected to the tests' EPR with the
// EPR root in a temporary folder; the user plays the shown wizard.
class EprRecordWizardsTest : public EprModuleTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the folder, the databases and the Peakflow helper
        // come from it. A fatal failure or a skip in there ends just that function, so both are
        // tested here before anything below uses them.
        EprModuleTest::SetUp();
        ASSERT_NO_FATAL_FAILURE();
        if (IsSkipped())
            return;
        Root = QDir(Folder.Path()).filePath(QStringLiteral("epr"));
        // The root has to be in the configuration table before the options are fetched below, or
        // the wizards would build file names on another path.
        Peakflow(QStringLiteral("UPDATE tblConfiguration SET varvalue = '%1' WHERE varname = 'rootpath'")
                     .arg(Root));
        ProgramOptions().SetUseEPR(true);
        ProgramOptions().SetEPRConnectionString(Databases->ConnectionString(QStringLiteral("peakflow")));
        ProgramOptions().SetDemographicConnectionString(
            Databases->ConnectionString(QStringLiteral("demographics")));
        // Turns a model message during the fetch into a test failure instead of a window waiting
        // for an answer. The handler ends with SetUp, so it does not cover the test bodies.
        const TScopedModelMessageHandler noMessages([](const QString& text, TModelMessageButtons) {
            ADD_FAILURE() << text.toStdString();
            return TModelMessageAnswer::OK;
        });
        ProgramOptions().fgetEPROptionsFromDatabase();
    }

    // Shows the wizard on the record with `user` playing it; answers the modal result.
    template <class TWizard>
    int Run(TWizard& wizard, TSpirometryRecordContainer& record, const std::function<void(TWizard&)>& user)
    {
        // Stands in for the modal loop. The result is set to 0 first because a leased form may
        // still carry the result of an earlier use; after that, 0 means that no button has closed
        // the wizard yet.
        const TScopedShowModalHandler handler([&](TVaskForm& shown) {
            EXPECT_EQ(&shown, &wizard);
            shown.setResult(0);
            user(wizard);
            return shown.result();
        });
        return wizard.ShowModal(record);
    }

    // Finds the row by record id, so tests do not depend on the sort order. Making the row current
    // is what sets off the prefilling. An unknown id is reported without stopping the test, and
    // the earlier selection stays.
    static void Choose(TfNewEPRRecord& wizard, int recordId)
    {
        QTreeWidget& list = *wizard.lvPatients;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            if (list.topLevelItem(i)->data(0, ListViewItemDataRole).toInt() == recordId) {
                list.setCurrentItem(list.topLevelItem(i));
                return;
            }
        }
        ADD_FAILURE() << "request " << recordId << " not listed";
    }

    // Ticks the rows present at the time of the call, so it has to come after Choose, which builds
    // the warnings.
    static void TickAll(TfNewEPRRecord& wizard)
    {
        for (int i = 0; i < wizard.clbBigDealWarnings->count(); ++i)
            wizard.clbBigDealWarnings->item(i)->setCheckState(Qt::Checked);
    }

    // The loop ends because the wizard disables its next button on the last step. No number of
    // steps is assumed, so a skipped warnings step does no harm.
    static void GoToLastStep(TfNewEPRRecord& wizard)
    {
        while (wizard.bnext->isEnabled())
            wizard.bnext->click();
    }

    QString Root;
    TScopedEprDataModuleFactory Factory{CreateEprDataModuleForCheck};
    TScopedProgramOptions Options;
    // Declared before Boxes, whose handler appends to it: members are destroyed in reverse order,
    // so the list outlives the handler.
    QStringList Messages;
    // Answers each box with OK and keeps its text, so a test can check that a message came up
    // without being blocked by it.
    TScopedMessageBoxHandler Boxes{[this](const QString&, const QString& text, uint32_t) {
        Messages.append(text);
        return IDOK;
    }};
};

TEST_F(EprRecordWizardsTest, NewRecordListsReceivedRequestsAndPrefillsFromTheEpr)
{
    TFormLease<TfNewEPRRecord> wizard;
    TSpirometryRecordContainer record;
    // The template argument is spelled out because a lambda cannot be deduced as a std::function
    // parameter; with the type given, it converts.
    Run<TfNewEPRRecord>(*wizard, record, [](TfNewEPRRecord& w) {
        // Received, not plotted (0 or missing), not deleted; by name.
        std::vector<int> ids;
        for (int i = 0; i < w.lvPatients->topLevelItemCount(); ++i)
            ids.push_back(w.lvPatients->topLevelItem(i)->data(0, ListViewItemDataRole).toInt());
        EXPECT_EQ(ids, (std::vector<int>{6, 20, 23, 24}));
        EXPECT_EQ(w.lvPatients->topLevelItem(1)->text(0), QStringLiteral("P77"));
        EXPECT_EQ(w.lvPatients->topLevelItem(1)->text(1), QStringLiteral("Jane Doe"));
        EXPECT_EQ(w.pcData->currentWidget(), w.tsChoosePatient);
        EXPECT_FALSE(w.OKBtn->isEnabled());

        Choose(w, 20);
        EXPECT_EQ(w.edtFirstName->text(), QStringLiteral("Jane"));
        EXPECT_EQ(w.edtFamilyName->text(), QStringLiteral("Doe"));
        EXPECT_EQ(w.PatientID->text(), QStringLiteral("P77"));
        EXPECT_EQ(w.dtpDOB->date(), QDate(1970, 2, 3));
        EXPECT_EQ(w.dtpStartDate->date(), QDate(2022, 5, 1));
        EXPECT_DOUBLE_EQ(w.neHeight->Value(), 160.5);
        EXPECT_EQ(w.cbSex->currentText(), QStringLiteral("Female"));
        EXPECT_EQ(w.edtWorkplace->text(), QStringLiteral("Zinc Mill"));
        // The later record's level "Reduced" is not one the editor offers.
        EXPECT_EQ(w.Data().ExposureLevel, QStringLiteral("Reduced"));
        EXPECT_EQ(w.cbExposures->currentIndex(), -1);
        // Fatal, because the two rows are dereferenced next. A job can be offered without being
        // ticked, as Baker is here.
        ASSERT_EQ(w.frJobs->clbJobs->count(), 2);
        EXPECT_EQ(w.frJobs->clbJobs->item(0)->text(), QStringLiteral("Baker"));
        EXPECT_EQ(w.frJobs->clbJobs->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(w.frJobs->clbJobs->item(1)->text(), QStringLiteral("Welder"));
        EXPECT_EQ(w.frJobs->clbJobs->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(Texts(*w.clbTreatments), QStringList{QStringLiteral("Salbutamol")});

        EXPECT_EQ(w.clbBigDealWarnings->count(), 0);
        // The order counts too. The last line belongs to the level checked above: the wizard keeps
        // "Reduced" in its data but cannot show it in the combo box, so it asks the user to look.
        EXPECT_EQ(Texts(*w.clbWarnings),
            (QStringList{QStringLiteral("Treatments added as for the previous record. Please check."),
                QStringLiteral("Jobs added as for the previous record. Please check."),
                QStringLiteral("Agents added as for the previous record. Please check."),
                QStringLiteral("Workplace entered as for the previous record (\"Zinc Mill\"). Please check."),
                QStringLiteral("Please check Exposure Level (\"Reduced\")")}));
        // The list of big warnings is empty here, so ordinary warnings alone are enough to make
        // the wizard stop at the warnings step.
        w.bnext->click();
        EXPECT_EQ(w.pcData->currentWidget(), w.tsWarnings);

        // Another request prefills again: no earlier record gives "Original" and height 0.
        Choose(w, 23);
        EXPECT_EQ(w.edtFirstName->text(), QStringLiteral("Max"));
        EXPECT_EQ(w.Data().ExposureLevel, QStringLiteral("Original"));
        EXPECT_EQ(w.cbExposures->currentText(), QStringLiteral("Original"));
        EXPECT_DOUBLE_EQ(w.neHeight->Value(), 0.0);
        EXPECT_EQ(w.frJobs->clbJobs->count(), 0);
        w.CancelBtn->click();
    });
}

// Both lists are emptied by hand after the choice, which shows that the wizard looks at them when
// a button is clicked and not when the request is chosen.
TEST_F(EprRecordWizardsTest, WarningsStepIsSkippedBothWaysWhenEmpty)
{
    TFormLease<TfNewEPRRecord> wizard;
    TSpirometryRecordContainer record;
    Run<TfNewEPRRecord>(*wizard, record, [](TfNewEPRRecord& w) {
        Choose(w, 20);
        w.clbBigDealWarnings->clear();
        w.clbWarnings->clear();
        w.bnext->click();
        // The step and the visible tab are checked separately, since one could move without the
        // other.
        EXPECT_EQ(w.wsNew->ActiveStep(), TfNewEPRRecord::stPatient);
        EXPECT_EQ(w.pcData->currentWidget(), w.tsPatient);
        w.bprevious->click();
        EXPECT_EQ(w.wsNew->ActiveStep(), TfNewEPRRecord::stChoosePatient);
        EXPECT_EQ(w.pcData->currentWidget(), w.tsChoosePatient);
        w.CancelBtn->click();
    });
}

TEST_F(EprRecordWizardsTest, FinishWantsEveryBigWarningTickedThenMarksTheRecord)
{
    TFormLease<TfNewEPRRecord> wizard;
    TSpirometryRecordContainer record;
    const int result = Run<TfNewEPRRecord>(*wizard, record, [this](TfNewEPRRecord& w) {
        Choose(w, 23);
        // No row in the hospital index: the names do not match.
        ASSERT_EQ(w.clbBigDealWarnings->count(), 1);
        // The empty HISS part is an empty family name and an empty first name joined by a comma.
        EXPECT_EQ(w.clbBigDealWarnings->item(0)->text(),
            QStringLiteral(
                "Patient Name and PID do not match with HISS \n - HISS: , \n - Database: Mustermann, Max"));
        GoToLastStep(w);
        ASSERT_TRUE(w.OKBtn->isEnabled());
        w.OKBtn->click();
        // The first click must only bring up the message: the result is still 0, so the wizard
        // remains open. Once the box is ticked, the same button ends it with mrOk.
        EXPECT_EQ(Messages, QStringList{TickThem});
        EXPECT_EQ(w.result(), 0);
        TickAll(w);
        w.OKBtn->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(record.Locked().Demographic().InEPRDatabase());
    EXPECT_EQ(record.Locked().Demographic().EPRRecordID(), 23);
    EXPECT_EQ(record.Locked().Demographic().FirstName(), QStringLiteral("Max"));
    EXPECT_EQ(wizard->EPRRecordID(), 23);
    EXPECT_EQ(wizard->StartDate(), EncodeDate(2022, 6, 1));
    EXPECT_EQ(wizard->Filename(), Root + QStringLiteral("/P8/8/R2100.kxf"));
}

// The wizard can be finished with this request; the refusal comes when the file name is asked for,
// so a caller of Filename has to expect an EEPR.
TEST_F(EprRecordWizardsTest, RequestFolderOutsideTheRootIsRefused)
{
    TFormLease<TfNewEPRRecord> wizard;
    TSpirometryRecordContainer record;
    Run<TfNewEPRRecord>(*wizard, record, [](TfNewEPRRecord& w) {
        Choose(w, 24);
        TickAll(w);
        GoToLastStep(w);
        w.OKBtn->click();
    });
    try {
        (void)wizard->Filename();
        // Reached only when Filename returns normally. The catch is written out because the
        // message is compared as well as the type.
        FAIL() << "no refusal";
    } catch (const EEPR& e) {
        EXPECT_EQ(e.Message(),
            QStringLiteral("The folder for this record lies outside the EPR folder: ..\\..\\etc\\"));
    }
}

TEST_F(EprRecordWizardsTest, SaveIntoEprRefusesARecordAlreadyInTheEpr)
{
    TFormLease<TfSaveAsNewEPRRecord> wizard;
    TSpirometryRecordContainer record;
    record.Editable().Demographic().SetInEPRDatabase(true);
    // Run is not used because the refusal has to come out of ShowModal before the form appears;
    // being shown at all is a failure.
    const TScopedShowModalHandler handler([](TVaskForm&) {
        ADD_FAILURE() << "shown";
        return mrCancel;
    });
    try {
        wizard->ShowModal(record);
        FAIL() << "no refusal";
    } catch (const EEPR& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("This peak flow record is already in the EPR"));
    }
}

TEST_F(EprRecordWizardsTest, SaveIntoEprKeepsTheRecordsValuesAndFillsEmptyOnes)
{
    TFormLease<TfSaveAsNewEPRRecord> wizard;
    TSpirometryRecordContainer record;
    // The height is left unset and the date of birth is a placeholder, so both have to be filled
    // in, while the names and the ID must survive.
    TDemographic& header = record.Editable().Demographic();
    header.SetFirstName(QStringLiteral("Joanna"));
    header.SetFamilyName(QStringLiteral("Doe"));
    header.SetID(QStringLiteral("P77"));
    header.SetDOB(EncodeDate(3000, 1, 1));
    const int result = Run<TfSaveAsNewEPRRecord>(*wizard, record, [](TfSaveAsNewEPRRecord& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Save into EPR"));
        // isHidden reads the widget's own flag, so the check does not depend on whether its page
        // or the form is on screen.
        EXPECT_TRUE(w.dtpStartDate->isHidden());
        // The helpers written for TfNewEPRRecord serve here as well because TfSaveAsNewEPRRecord
        // derives from it.
        Choose(w, 20);
        EXPECT_EQ(w.edtFirstName->text(), QStringLiteral("Joanna"));
        EXPECT_DOUBLE_EQ(w.neHeight->Value(), 160.5);
        // 1 January 3000 counts as no date of birth: the hospital index's is taken.
        EXPECT_EQ(w.dtpDOB->date(), QDate(1970, 2, 3));
        // More warnings may follow; the test fixes just the first, where the ID agrees but the
        // first names differ.
        ASSERT_GE(w.clbBigDealWarnings->count(), 1);
        EXPECT_EQ(w.clbBigDealWarnings->item(0)->text(),
            QStringLiteral("Patient Name and PID for this patient do not match with database \n"
                           " - This Patient: P77, Doe, Joanna\n - Database: P77, Doe, Jane"));
        EXPECT_TRUE(Texts(*w.clbWarnings)
                        .contains(QStringLiteral("DOB entered as for previous record, please check")));
        EXPECT_TRUE(Texts(*w.clbWarnings)
                        .contains(QStringLiteral("Height entered as for previous record, please check")));
        // Without the ticks the OK button would answer with a message and leave the wizard open.
        TickAll(w);
        GoToLastStep(w);
        w.OKBtn->click();
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_TRUE(record.Locked().Demographic().InEPRDatabase());
    EXPECT_EQ(record.Locked().Demographic().EPRRecordID(), 20);
    EXPECT_EQ(record.Locked().Demographic().FirstName(), QStringLiteral("Joanna"));
    EXPECT_FLOAT_EQ(record.Locked().Demographic().Height(), 160.5F);
}
