/*
 * Tests the editing of header data in many records at once, from the choice of records to the
 * results window. The fixture opens two records that differ in meter type and treatments, keeps a
 * copy of each, and listens to both through spies that share one log. Its Run puts handlers in
 * place for the record chooser, the forms and the message boxes, and then starts the operation;
 * TUser plays each form and notes what it showed. A test therefore sets up user before Run and
 * reads the notes, the records and the log afterwards.
 */
#include "windows/entry/ManyPatientDataEntry.h"

#include "foundation/ui/ModalResult.h"
#include "foundation/ui/MultiLineComboBox.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/OperationConfirm.h"
#include "foundation/ui/ResultsWindows.h"
#include "record/MeterTypes.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/session/OpenRecordsFixture.h"
#include "tests/support/PngProbes.h"
#include "tests/windows/entry/EntryFixture.h"
#include "windows/entry/AllPatientHeaderDataEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <functional>

namespace {

// Plays the user through the whole operation: the record chooser, the
// editor, the confirmation, the results window and the message boxes.
struct TUser
{
    // The defaults describe a user who chooses all records, changes nothing in the editor and
    // agrees to everything; a test alters only the part it is about.
    bool ChooseRecords = true;
    std::function<void(TfAllPatientHeaderDataEntry&)> Editor = [](TfAllPatientHeaderDataEntry&) {};
    bool CancelEditor = false;
    int ConfirmAnswer = mrOk;

    // From here on the members are notes taken during the run. The forms are gone when it ends, so
    // the tests cannot ask them then.
    QString Confirmation;
    bool CancelWasDefault = false;
    int ConfirmedFiles = 0;
    QStringList Results;
    QStringList Messages;
    QStringList FormsSeen;

    // Finds out by cast which form is shown and returns the modal result that the caller of the
    // form gets. The order in FormsSeen tells how far the operation went.
    int Run(TVaskForm& shown)
    {
        if (auto* editor = dynamic_cast<TfAllPatientHeaderDataEntry*>(&shown)) {
            FormsSeen << QStringLiteral("editor");
            // Clears the result first, so that the value returned below comes from the button
            // click.
            shown.setResult(0);
            Editor(*editor);
            (CancelEditor ? editor->CancelBtn : editor->OKBtn)->click();
            return shown.result();
        }
        if (auto* confirm = dynamic_cast<TOperationConfirm*>(&shown)) {
            FormsSeen << QStringLiteral("confirm");
            Confirmation = confirm->OperationDesc->text();
            CancelWasDefault = confirm->Cancel->isDefault() && !confirm->OK->isDefault();
            // The blank before the 2 keeps a text such as "12 files" from counting as two. With
            // any other number the note stays 0 and the test fails on it.
            ConfirmedFiles = confirm->NumFiles->text().contains(QStringLiteral(" 2 files")) ? 2 : 0;
            return ConfirmAnswer;
        }
        if (auto* memo = dynamic_cast<TFrmMemo*>(&shown)) {
            FormsSeen << QStringLiteral("results");
            Results = memo->Lines();
            return mrOk;
        }
        // An unknown form fails the test, and the cancel lets the operation come to an end instead
        // of waiting for a user.
        ADD_FAILURE() << "Unexpected form " << shown.windowTitle().toStdString();
        return mrCancel;
    }
};

// Two open records of one patient, A (Mini-Wright Linear, treatments "Oral
// Steroids" and "Inhaled Steroids") and B (Asma1, "Inhaled Steroids").
class ManyPatientDataEntry : public OpenRecordsTest
{
protected:
    // The initializers run in the order in which the members are declared: both records must be
    // open and filled before the copies are taken from them. OpenPatientRecord is called while the
    // later members do not exist yet, so it must use only its arguments and the base class.
    ManyPatientDataEntry()
        : a(OpenPatientRecord("/a.kxf", 1, 5, omMiniWrightLinear, {"Oral Steroids", "Inhaled Steroids"}))
        , b(OpenPatientRecord("/b.kxf", 10, 15, omAsma1, {"Inhaled Steroids"}))
        , beforeA(a.Locked())
        , beforeB(b.Locked())
    {
        a.Locked().RegisterClient(spyA);
        b.Locked().RegisterClient(spyB);
        // The log starts empty for the test, whatever registering the spies may have added.
        heard.clear();
    }
    // The records are only referred to here, while the spies are members and die with this object.
    // They must be taken off the records first, or a later change would notify a destroyed client.
    ~ManyPatientDataEntry() override
    {
        a.Locked().UnregisterClient(spyA);
        b.Locked().UnregisterClient(spyB);
    }

    // Both records get the same patient, so they differ only in file, days, meter type and
    // treatments. The changes made here go through the editable record, which is why the modified
    // mark is reset at the end.
    TSpirometryRecordContainer& OpenPatientRecord(
        const QString& file, int first, int last, TarvoMeterType meter, const QStringList& treatments)
    {
        TRecordSpec plan;
        plan.file = file;
        plan.id = QStringLiteral("P1");
        plan.firstName = QStringLiteral("Ann");
        plan.familyName = QStringLiteral("Smith");
        plan.firstDay = first;
        plan.lastDay = last;
        TSpirometryRecordContainer& record = Open(plan);
        TDemographic& header = record.Editable().Demographic();
        header.SetMeterType(meter);
        for (const QString& treatment : treatments)
            header.AddTreatment(treatment);
        record.Editable().SetModified(false);
        return record;
    }

    // The handlers live as long as this call, so the whole operation has to run inside it.
    void Run()
    {
        TSessionDialogs scripted;
        scripted.ChooseRecords = [this](TFileController& c, const QString& title, const QString& yes,
                                     const QString& no) {
            // Notes the title and the two button captions, then moves all the records over before
            // agreeing. When the user declines, nothing is moved.
            chooser = QStringList{title, yes, no};
            if (user.ChooseRecords)
                c.IncAllBtnClick();
            return user.ChooseRecords;
        };
        const TScopedSessionDialogs chooserInPlace(scripted);
        const TScopedShowModalHandler forms([this](TVaskForm& shown) { return user.Run(shown); });
        const TScopedMessageBoxHandler boxes([this](const QString&, const QString& text, uint32_t) {
            user.Messages << text;
            return IDOK;
        });
        TManyPatientDataEntry().EnterData();
    }

    // Comparing with the copies alone would miss a value that was changed and set back; the empty
    // log rules that out as well.
    bool Unchanged() const
    {
        return a.Locked().EqualTo(beforeA.Locked()) && b.Locked().EqualTo(beforeB.Locked())
            && heard.isEmpty();
    }

    EntryFixture::TOwnOptions options;
    TSpirometryRecordContainer& a;
    TSpirometryRecordContainer& b;
    TSpirometryRecordContainer beforeA;
    TSpirometryRecordContainer beforeB;
    // Declared before the spies because they are given this list when they are built.
    QStringList heard;
    TRecordClientSpy spyA{QStringLiteral("a"), heard};
    TRecordClientSpy spyB{QStringLiteral("b"), heard};
    TUser user;
    QStringList chooser;
};

// Collects the texts of a choice list in order, for comparison with an expected list.
QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

} // namespace

TEST_F(ManyPatientDataEntry, TheEditorShowsVariousWhereTheRecordsDifferAndLeavingItChangesNothing)
{
    QString meterShown;
    user.Editor = [&](TfAllPatientHeaderDataEntry& editor) {
        meterShown = editor.cbMeterType->currentText();
        editor.resize(420, 460);
        SaveForReview(editor.grab().toImage(), QStringLiteral("set-all-patient-data"));
        editor.pcData->setCurrentWidget(editor.tsrecord);
        SaveForReview(editor.grab().toImage(), QStringLiteral("set-all-patient-data-record"));
    };
    Run();
    EXPECT_EQ(chooser, (QStringList{"Many Patient Data Entry", "Edit", "Keep the same"}));
    // The meter types are Mini-Wright Linear in A and Asma1 in B, so neither can be shown for
    // both.
    EXPECT_EQ(meterShown, QStringLiteral("Various"));
    // "Various" left as it was counts as no change. The operation ends with this message, and
    // neither the confirmation nor the results window appears.
    EXPECT_EQ(user.Messages, QStringList{"No Changes"});
    EXPECT_EQ(user.FormsSeen, QStringList{"editor"});
    EXPECT_TRUE(Unchanged());
}

TEST_F(ManyPatientDataEntry, AChosenMeterTypeIsConfirmedThenSetInBothRecordsAndLogged)
{
    user.Editor = [](TfAllPatientHeaderDataEntry& editor) {
        // The meter type's value is used directly as the index, which relies on the list having
        // the same order as the type's values.
        editor.cbMeterType->setCurrentIndex(omMiniWrightDigital);
    };
    Run();
    EXPECT_EQ(user.Confirmation, QStringLiteral("You will be applying the following changes\n\nMeter Type"));
    EXPECT_TRUE(user.CancelWasDefault);
    EXPECT_EQ(user.ConfirmedFiles, 2);
    EXPECT_EQ(a.Locked().Demographic().MeterType(), omMiniWrightDigital);
    EXPECT_EQ(b.Locked().Demographic().MeterType(), omMiniWrightDigital);
    // The copies get the same single change, so that equality afterwards proves that nothing else
    // in the records moved.
    beforeA.Editable().Demographic().SetMeterType(omMiniWrightDigital);
    beforeB.Editable().Demographic().SetMeterType(omMiniWrightDigital);
    EXPECT_TRUE(a.Locked().EqualTo(beforeA.Locked()));
    EXPECT_TRUE(b.Locked().EqualTo(beforeB.Locked()));
    // Each record gives its description, a blank line, its changes and another blank line.
    EXPECT_EQ(user.Results,
        (QStringList{
            a.Locked().Description(), "", "Meter Type", "", b.Locked().Description(), "", "Meter Type", ""}));
    // One notification for each record shows that the change arrives as a single step.
    EXPECT_EQ(heard.filter(QStringLiteral("a:")).size(), 1) << heard.join(u' ').toStdString();
    EXPECT_EQ(heard.filter(QStringLiteral("b:")).size(), 1) << heard.join(u' ').toStdString();
}

TEST_F(ManyPatientDataEntry, ARemovedTreatmentAndAnInstructionOfVariousGoWhereTheyApply)
{
    user.Editor = [](TfAllPatientHeaderDataEntry& editor) {
        const QList<QListWidgetItem*> found =
            editor.clbTreatments->findItems("Oral Steroids", Qt::MatchExactly);
        // A failed assertion here leaves only the lambda; the user still presses OK and the test
        // goes on.
        ASSERT_EQ(found.size(), 1);
        editor.clbTreatments->setCurrentItem(found.front());
        editor.btnRemoveTreatment->click();
        // Here "Various" is picked by the user and becomes a real value of the instruction, unlike
        // the meter type left at "Various" above.
        editor.cbInstruction->setCurrentIndex(editor.cbInstruction->findText(QStringLiteral("Various")));
    };
    Run();
    EXPECT_EQ(user.Confirmation,
        QStringLiteral("You will be applying the following changes\n\nPatient Instruction\nTreatments"));
    // Only A had "Oral Steroids", so the removal is listed under A alone, while the instruction is
    // listed under both.
    EXPECT_EQ(user.Results,
        (QStringList{a.Locked().Description(), "", "Patient Instruction", "Treatment removed: Oral Steroids",
            "", b.Locked().Description(), "", "Patient Instruction", ""}));
    EXPECT_EQ(a.Locked().Demographic().Treatments().CommaText(), QStringLiteral("Inhaled Steroids"));
    EXPECT_EQ(b.Locked().Demographic().Treatments().CommaText(), QStringLiteral("Inhaled Steroids"));
    EXPECT_EQ(a.Locked().Demographic().Instruction(), itVarious);
    EXPECT_EQ(b.Locked().Demographic().Instruction(), itVarious);
}

// One way to cancel: the change to the user that brings it about and the forms seen up to that
// point. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct TCancelCase
{
    const char* name;
    std::function<void(TUser&)> cancel;
    QStringList formsSeen;
};

class CancelledManyPatientEntry : public ManyPatientDataEntry,
                                  public ::testing::WithParamInterface<TCancelCase>
{ };

// The cases go one step further each time, so each list of forms is one longer than the one
// before: none, then the editor, then the editor and the confirmation.
const TCancelCase CancelCases[] = {
    {"AtTheRecordChoice", [](TUser& u) { u.ChooseRecords = false; }, {}},
    {"AtTheEditor", [](TUser& u) { u.CancelEditor = true; }, {"editor"}},
    {"AtTheConfirmation", [](TUser& u) { u.ConfirmAnswer = mrCancel; }, {"editor", "confirm"}},
};

TEST_P(CancelledManyPatientEntry, LeavesEveryRecordAsItWas)
{
    // B is already an Asma1 record, so the meter type would change only A; the workplace makes
    // sure that B would change too if the cancel were ignored.
    user.Editor = [](TfAllPatientHeaderDataEntry& editor) {
        editor.cbMeterType->setCurrentIndex(omAsma1);
        editor.edtWorkplace->setText(QStringLiteral("Mill"));
    };
    GetParam().cancel(user);
    Run();
    EXPECT_EQ(user.FormsSeen, GetParam().formsSeen);
    EXPECT_TRUE(Unchanged()) << heard.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Steps, CancelledManyPatientEntry, ::testing::ValuesIn(CancelCases),
    [](const auto& info) { return info.param.name; });

// Builds the form alone, without records, and checks its fixed texts and lists.
TEST(AllPatientHeaderForm, SaysSetOnEveryLabelAndOffersVariousInEveryChoiceList)
{
    EntryFixture::TOwnOptions options;
    TfAllPatientHeaderDataEntry form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Set All Patient Data"));
    QStringList labels;
    for (const QLabel* label : form.findChildren<QLabel*>())
        labels << label->text();
    // The titles of group boxes join the label texts, because some of the captions below may be
    // titles and not labels.
    for (const QGroupBox* box : form.findChildren<QGroupBox*>())
        labels << box->title();
    for (const char* text : {"Set First &Name", "Set Patient &ID", "Set Date of Birth", "Set Middle Names",
             "Set Family Name", "Set Age", "Set Height (m)", "Set Race", "Set Sex", "Set Treatments",
             "Set Meter &Type", "Set &Meter Name (if Other)", "Set Patient Instruction",
             "Set Confounding factors", "Set Level of Exposure", "Set Agents", "Set Workplace",
             "Set Work Exposures", "Set Jobs", "Set Acceptable Range", "Set Predicted Value",
             "Set Positive Gold Standard", "SetNegative Gold Standard"})
        EXPECT_TRUE(labels.contains(QString::fromLatin1(text))) << text;
    EXPECT_EQ(form.cbHalfScale->text(), QStringLiteral("Show all graphs at half normal scale"));

    QStringList meters;
    FillMeterTypeStrings(meters, true);
    EXPECT_EQ(Items(*form.cbMeterType), meters);
    // The casts give all elements one pointer type; a braced list of mixed pointer types does not
    // compile in this loop.
    for (QComboBox* box : {form.cbRace, form.cbSex, form.cbConfound, form.cbInstruction, form.cbExposures,
             static_cast<QComboBox*>(form.cbPosGS), static_cast<QComboBox*>(form.cbNegGS)})
        EXPECT_EQ(box->itemText(box->count() - 1), QStringLiteral("Various"))
            << box->itemText(0).toStdString();
    // As many visible rows as items means that the list opens without scrolling.
    EXPECT_EQ(form.cbRace->maxVisibleItems(), form.cbRace->count());
    EXPECT_EQ(form.cbMeterType->maxVisibleItems(), form.cbMeterType->count());
}

// The age is never worked out from a date of birth here (the records start
// on different days), but a date of birth typed in is kept and set.
TEST_F(ManyPatientDataEntry, ADateOfBirthIsSetWithoutTouchingTheAge)
{
    bool ageEditable = false;
    user.Editor = [&](TfAllPatientHeaderDataEntry& editor) {
        editor.dtpDOB->setDate(QDate(1980, 5, 2));
        // Called directly, so that the test covers the moment at which an age could be worked out.
        // The age field must stay open for typing.
        editor.UpdateAgeFromDOB();
        ageEditable = editor.neAge->isEnabled();
    };
    Run();
    EXPECT_TRUE(ageEditable);
    EXPECT_EQ(user.Confirmation, QStringLiteral("You will be applying the following changes\n\nDOB"));
    for (TSpirometryRecordContainer* record : {&a, &b}) {
        EXPECT_EQ(record->Locked().Demographic().DOB(), EncodeDate(1980, 5, 2));
        // Zero is the age the records had before, so neither the editor nor the saving has filled
        // it in.
        EXPECT_EQ(record->Locked().Demographic().Age(), 0);
    }
}
