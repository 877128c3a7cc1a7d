/*
 * Drives the demographics dialog as a user would and then looks at what reached the record.
 * EditWith shows the dialog, lets the Editor function act on its fields, presses OK or Cancel and
 * returns the result; functions such as Agent and Exposure answer the smaller dialogs opened on
 * the way. Edits stay inside the dialog until OK, so the tests compare the record, its saved bytes
 * and the notices sent to a spy before and after. Much of the checking concerns values shown
 * rounded, which must not be written back in that form.
 */
#include "windows/base/HeaderDataEntry.h"
#include "windows/base/AgentsFrame.h"
#include "windows/base/JobsFrame.h"

#include "foundation/core/DateTimeConversions.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/VaskListBox.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/windows/entry/HeaderEditorFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using namespace EntryFixture;
using namespace HeaderEditorFixture;

namespace {

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

QStringList Rows(const QListWidget& list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

// Makes the row with exactly this text the current one, as the remove and rename buttons work on
// the current row. The assertion leaves this helper only, so the calling test goes on after a
// failure.
void Choose(QListWidget& list, const QString& text)
{
    const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    list.setCurrentItem(found.front());
}

// Triggers the entry's action without opening the menu, which would otherwise wait for a real
// user. An unknown text is reported as a failure, so a renamed entry cannot pass unnoticed.
void ChooseMenuEntry(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "No menu entry " << text.toStdString();
}

// Gives each test a record with a value in many of the dialog's fields and a spy that logs the
// record's notices. The destructor takes the spy off the record because members are destroyed in
// reverse order: the spy would go first and leave the record with a client that no longer exists.
class HeaderEditor : public ::testing::Test
{
protected:
    HeaderEditor()
    {
        TDemographic& header = record->Editable().Demographic();
        header.SetMeterType(omMiniWrightDigital);
        header.SetSex(tsFemale);
        header.SetRace(orWhite);
        // Height and predicted values have more digits than the dialog shows: 1.655 appears as
        // 1.65, 452.37 as 452 and 3.456 as 3.46. A dialog that stored its displayed text would
        // therefore be found out.
        header.SetHeight(1.655f);
        header.SetAge(44);
        header.AddTreatment(QStringLiteral("Oral Steroids"));
        header.AddJob(QStringLiteral("Welder"));
        header.AddWorkExposure(QStringLiteral("Welding"), true, 0x0000FF);
        header.setPredicteds(ortPEF, 452.37f);
        header.setPredicteds(ortFEV1, 3.456f);
        // Setting up the record counts as changing it, so the flag is cleared afterwards. The spy
        // is registered last for the same reason: its log starts without the notices of the
        // set-up.
        record->Editable().SetModified(false);
        record->Locked().RegisterClient(spy);
    }
    ~HeaderEditor() override { record->Locked().UnregisterClient(spy); }

    TOwnOptions options;
    TempFolder folder;
    std::unique_ptr<TSpirometryRecordContainer> record = AnnOkafor();
    QStringList log;
    TRecordClientSpy spy{QStringLiteral("window"), log};
};

TEST_F(HeaderEditor, ShowsTheTabsAndListsOfTheDemographics)
{
    TUser user;
    user.PressCancel = true;
    user.Editor = [](TfHeaderDataEntry& form) {
        EXPECT_EQ(form.windowTitle(), "Patient Demographics");
        QStringList tabs;
        for (int i = 0; i < form.pcData->count(); ++i) {
            // count() includes hidden tabs, so they are filtered out here to compare what the user
            // sees.
            if (form.pcData->isTabVisible(i))
                tabs << form.pcData->tabText(i);
        }
        EXPECT_EQ(tabs, QStringList({"Patient Info", "Record Info", "Workplace", "Readings"}));
        EXPECT_EQ(form.pcData->currentWidget(), form.tsPatient);
        EXPECT_EQ(Items(*form.cbMeterType),
            QStringList({"Unknown", "Mini-Wright Linear", "Mini-Wright Non Linear", "EasyOne",
                "Ferraris Piko-1", "Vitalograph Diary", "MicroMedical Spida 5", "Mini-Wright Digital",
                "Asma1", "Other Non Linear", "Other Linear"}));
        EXPECT_EQ(Items(*form.cbRace),
            QStringList({"Unknown", "Caucasian", "Asian", "North African", "Black African", "Eastern",
                "Afro Caribbean", "Hispanic", "Other"}));
        EXPECT_EQ(Items(*form.cbSex), QStringList({"Unknown", "Male", "Female"}));
        EXPECT_EQ(Items(*form.cbConfound),
            QStringList({"Not Checked", "None", "Probably None", "Present and excluded", "Present"}));
        QStringList menu;
        for (QAction* action : form.pmTreatments->actions())
            menu << action->text();
        EXPECT_EQ(menu,
            QStringList({"No Treatment", "Inhaled short acting b-agonist", "Inhaled long acting b-agonist",
                "Inhaled Steroids", "Oral Steroids", "Nasal Steroids",
                "Inhaled Anti-Cholinergic Bronchodialtor", "Oral Anti-Cholinergic Bronchodilator",
                "Inhaled Cromoglycate Therapy", "Oral Leukotriene Antagonists", "Beta Blockers",
                "Other (please specify)"}));
        // The record's own values.
        EXPECT_EQ(form.edtFirstName->text(), "Ann");
        EXPECT_EQ(form.cbMeterType->currentText(), "Mini-Wright Digital");
        EXPECT_EQ(form.cbSex->currentText(), "Female");
        EXPECT_EQ(form.cbRace->currentText(), "Caucasian");
        EXPECT_EQ(form.neHeight->text(), "1.65"); // 1.655 as a float is 1.65499997
        EXPECT_EQ(form.nePredicted->text(), "452");
        EXPECT_EQ(Rows(*form.clbTreatments), QStringList({"Oral Steroids"}));
        // The fixture added Welding alone; Unknown Exposure is an entry the dialog lists in any
        // case, and it comes first.
        EXPECT_EQ(Rows(*form.clbWorkExposures), QStringList({"Unknown Exposure", "Welding"}));
        EXPECT_FALSE(form.edtMeterName->isEnabled());
    };
    EXPECT_EQ(EditWith(*record, user), mrCancel);
}

TEST_F(HeaderEditor, OkWithoutChangesLeavesTheRecordAlone)
{
    const QByteArray before = Saved(*record, folder.File("before.kxf"));
    // Cleared after the save, so that whatever the log holds later comes from the dialog.
    log.clear();
    TUser user;
    // The empty function leaves all fields untouched. OK must then see that nothing was changed,
    // although the height reads 1.65 and the record holds 1.655; otherwise the saved bytes would
    // differ and the record would be marked as modified.
    user.Editor = [](TfHeaderDataEntry&) {};

    EXPECT_EQ(EditWith(*record, user), mrOk);

    EXPECT_TRUE(log.isEmpty()) << log.join(',').toStdString();
    EXPECT_FALSE(record->Locked().Modified());
    EXPECT_EQ(Saved(*record, folder.File("after.kxf")), before);
}

TEST_F(HeaderEditor, AHeaderWithoutADateOfBirthShowsNoneAndKeepsIt)
{
    auto fresh = std::make_unique<TSpirometryRecordContainer>();
    // Adding 0.25 to a date gives 06:00 on that day.
    fresh->Editable().AddReading(EncodeDate(2020, 3, 2) + 0.25, {400}, {ortPEF});
    ASSERT_EQ(fresh->Locked().Demographic().DOB(), NoDateOfBirth);
    TUser user;
    user.Editor = [](TfHeaderDataEntry& form) {
        EXPECT_EQ(form.dtpDOB->text(), QStringLiteral("no date"));
        // With no date of birth there is nothing to calculate an age from, so the user may type
        // one.
        EXPECT_TRUE(form.neAge->isEnabled());
    };
    EXPECT_EQ(EditWith(*fresh, user), mrOk);
    EXPECT_EQ(fresh->Locked().Demographic().DOB(), NoDateOfBirth);
}

TEST_F(HeaderEditor, CancelAfterEditingEverythingLeavesTheRecordAsItWas)
{
    const QByteArray before = Saved(*record, folder.File("before.kxf"));
    // A full copy taken beforehand lets the record be compared in memory as well as by its saved
    // bytes.
    auto former = std::make_unique<TSpirometryRecordContainer>();
    former->Editable().Copy(record->Locked(), true);
    log.clear();

    TModelAnswers okToDelete;
    // Answers are handed out in order: the first goes to the treatment prompt and the second to
    // the job prompt, so the Editor function below has to open them in that sequence.
    TInputAnswers answers({"Inhaler", "Painter"});
    TUser user;
    user.PressCancel = true;
    user.Agent = [](Tfeditagent& dialog) {
        dialog.edtAgent->setText(QStringLiteral("Isocyanate"));
        dialog.bOk->click();
        return dialog.result();
    };
    user.Exposure = [](TfNewWorkExposure& dialog) {
        dialog.edtWorkExposure->setText(QStringLiteral("Painting"));
        dialog.bOk->click();
        return dialog.result();
    };
    // Touches plain fields, treatments, jobs, agents and work exposures in one go. The last two
    // checks prove that the edits really took effect in the dialog, without which an unchanged
    // record after Cancel would mean nothing.
    user.Editor = [](TfHeaderDataEntry& form) {
        form.edtFirstName->setText(QStringLiteral("Anna"));
        form.edtFamilyName->setText(QStringLiteral("Okoro"));
        ChooseMenuEntry(*form.pmTreatments, QStringLiteral("Other (please specify)"));
        form.frJobs->btnAdd->click();
        form.frAgents->btnAdd->click();
        form.btnAddWorkExposure->click();
        Choose(*form.clbWorkExposures, QStringLiteral("Welding"));
        form.btnRemoveWorkExposure->click();
        EXPECT_EQ(Rows(*form.clbWorkExposures), QStringList({"Unknown Exposure", "Painting"}));
        EXPECT_EQ(form.frAgents->lvagents->topLevelItemCount(), 1);
    };

    EXPECT_EQ(EditWith(*record, user), mrCancel);

    EXPECT_TRUE(log.isEmpty()) << log.join(',').toStdString();
    EXPECT_TRUE(record->Locked().EqualTo(former->Locked()));
    EXPECT_EQ(Saved(*record, folder.File("after.kxf")), before);
}

TEST_F(HeaderEditor, OkAfterAChangeCopiesBack)
{
    TUser user;
    user.Editor = [](TfHeaderDataEntry& form) { form.edtFamilyName->setText(QStringLiteral("Okoro")); };
    log.clear();

    EXPECT_EQ(EditWith(*record, user), mrOk);

    // The record's windows hear of the change once.
    EXPECT_EQ(log, QStringList({"window:batch"}));
    const TDemographicReadOnly& header = record->Locked().Demographic();
    EXPECT_EQ(header.FamilyName(), "Okoro");
    EXPECT_EQ(header.FirstName(), "Ann");
    EXPECT_FLOAT_EQ(header.Height(), 1.655f); // shown rounded, kept exact
    EXPECT_FLOAT_EQ(header.getPredicteds(ortPEF), 452.37f);
    EXPECT_TRUE(record->Locked().Modified());
}

TEST_F(HeaderEditor, OkIsDisabledForAReadOnlyRecord)
{
    record->Editable().SetIsReadOnly(true);
    TUser user;
    // Clicking a disabled button does nothing in Qt, so the dialog gets no result and the name
    // typed here never reaches the record.
    user.Editor = [](TfHeaderDataEntry& form) {
        EXPECT_EQ(form.edtFirstName->text(), "Ann");
        EXPECT_FALSE(form.OKBtn->isEnabled());
        form.edtFirstName->setText(QStringLiteral("Anna"));
    };
    EXPECT_EQ(EditWith(*record, user), 0); // OK pressed but disabled: still open
    EXPECT_EQ(record->Locked().Demographic().FirstName(), "Ann");
}

// Date of birth, first reading, age shown (-1: field left enabled), date of birth stored.
struct TAgeCase
{
    TDateTime DOB;
    TDateTime Start;
    int Age;
};

class AgeFromDateOfBirth : public ::testing::TestWithParam<TAgeCase>
{ };

// 20 March 1980 to 19 March 2020 is 14,609 days, 39.997 years of 365.25 days;
// to 21 March 2020 it is 14,611 days, 40.003 years.
INSTANTIATE_TEST_SUITE_P(Cases, AgeFromDateOfBirth,
    ::testing::Values(TAgeCase{EncodeDate(1980, 3, 20), EncodeDate(2020, 3, 19), 39},
        TAgeCase{EncodeDate(1980, 3, 20), EncodeDate(2020, 3, 21), 40},
        TAgeCase{Now() + 400, EncodeDate(2020, 3, 21), -1}));

// Forty years of 365.25 days are 14,610 days, so the first two cases lie one day on either side of
// a fortieth birthday and must give 39 and 40. The third date of birth is in the future and is not
// accepted: the age of 12 stays, the field stays open for typing and the stored date of birth is
// kept.
TEST_P(AgeFromDateOfBirth, CountsWholeYearsToTheFirstItem)
{
    TOwnOptions options;
    TempFolder folder;
    auto record = std::make_unique<TSpirometryRecordContainer>();
    record->Editable().AddReading(GetParam().Start + 0.25, {400}, {ortPEF});
    record->Editable().Demographic().SetAge(12);
    // Read after SetAge, so that it is the value the dialog will find even if setting the age has
    // changed it.
    const TDateTime storedDOB = record->Locked().Demographic().DOB();
    TUser user;
    user.Editor = [](TfHeaderDataEntry& form) {
        form.dtpDOB->setDate(DateTimeToQDate(GetParam().DOB));
        // setDate() does not emit editingFinished, which Qt sends when the user leaves the field
        // or presses Enter, so the test emits it to start the calculation.
        emit form.dtpDOB->editingFinished();
        if (GetParam().Age < 0) {
            EXPECT_TRUE(form.neAge->isEnabled());
            EXPECT_EQ(form.neAge->text(), "12");
        } else {
            EXPECT_FALSE(form.neAge->isEnabled());
            EXPECT_EQ(form.neAge->text(), QString::number(GetParam().Age));
        }
    };
    EXPECT_EQ(EditWith(*record, user), mrOk);
    const TDemographicReadOnly& header = record->Locked().Demographic();
    if (GetParam().Age < 0) {
        EXPECT_EQ(header.DOB(), storedDOB);
        EXPECT_EQ(header.Age(), 12);
    } else {
        EXPECT_EQ(header.DOB(), GetParam().DOB);
        EXPECT_EQ(header.Age(), GetParam().Age);
    }
}

// At 2E36 m a predicted PEF would be infinite (about 330 l/min per metre for
// a woman), which no record file can hold: such a height is too large.
TEST_F(HeaderEditor, PredictedValuesNeedAgeSexAndAHeightTheyCanBeCalculatedFrom)
{
    TBoxes boxes;
    TUser user;
    user.Editor = [](TfHeaderDataEntry& form) {
        // Text that is not a number counts as no height. The next value, 2e36, does fit a
        // single-precision field, but 330 times as much is 6.6E38, beyond the limit of about
        // 3.4E38, so it is refused by a check on the result. Both times the predicted value stays
        // as it was.
        form.neHeight->setText(QStringLiteral("tall"));
        form.btnCalculate2->click();
        EXPECT_EQ(form.nePredicted->text(), "452");
        form.neHeight->setText(QStringLiteral("2e36"));
        form.btnCalculate2->click();
        EXPECT_EQ(form.nePredicted->text(), "452");
    };
    EXPECT_EQ(EditWith(*record, user), mrOk);
    EXPECT_EQ(boxes.Texts,
        QStringList({"The age, sex and height must be entered to calculate the predicted values.",
            "The height is too large to calculate the predicted values."}));
    EXPECT_FLOAT_EQ(record->Locked().Demographic().getPredicteds(ortPEF), 452.37f);
}

TEST_F(HeaderEditor, EachReadingTypeKeepsTheValueTypedForIt)
{
    TUser user;
    user.Editor = [](TfHeaderDataEntry& form) {
        form.nePredicted->setText(QStringLiteral("510"));
        // The list's index is the reading type itself. setCurrentIndex() does not emit activated,
        // which Qt keeps for choices made by the user, so the signal is sent by hand. Handling it
        // puts the typed 510 aside for PEF before the FEV1 value is shown; in the other order the
        // typed value would be lost.
        form.cbReadingTypes->setCurrentIndex(ortFEV1);
        emit form.cbReadingTypes->activated(ortFEV1);
        EXPECT_EQ(form.nePredicted->text(), "3.46");
        // The mode follows the reading type: FEV1 is edited with decimals and PEF in whole
        // numbers.
        EXPECT_EQ(form.nePredicted->Mode(), neetFloat);
        form.nePredicted->setText(QStringLiteral("3.10"));
        form.cbReadingTypes->setCurrentIndex(ortPEF);
        emit form.cbReadingTypes->activated(ortPEF);
        EXPECT_EQ(form.nePredicted->text(), "510");
        EXPECT_EQ(form.nePredicted->Mode(), neetInteger);
    };
    EXPECT_EQ(EditWith(*record, user), mrOk);
    EXPECT_FLOAT_EQ(record->Locked().Demographic().getPredicteds(ortPEF), 510);
    EXPECT_FLOAT_EQ(record->Locked().Demographic().getPredicteds(ortFEV1), 3.10f);
}

// A value beyond a single-precision field (about 3.4E38) would be stored as an
// infinity that no record file can hold: OK, "Calculate Predicteds" and another
// reading type refuse it, naming the field, and the dialog keeps what was typed.
TEST_F(HeaderEditor, AValueTooLargeForTheRecordIsRefusedUntilCorrected)
{
    TBoxes boxes;
    TUser user;
    user.Editor = [](TfHeaderDataEntry& form) {
        // A 1 followed by 40 zeros is 1E40, which a double holds but a single-precision field does
        // not.
        const QString huge = QStringLiteral("1") + QString(40, u'0');
        form.neHeight->setText(huge);
        form.btnCalculate2->click();
        EXPECT_EQ(form.nePredicted->text(), "452");
        // Pressed from inside the Editor function, so that the test can see the dialog still open,
        // with a result of 0, and then correct the field. EditWith presses OK again at the end.
        form.OKBtn->click();
        EXPECT_EQ(form.result(), 0);
        EXPECT_EQ(form.neHeight->text(), huge);
        form.neHeight->setText(QStringLiteral("1.70"));
        form.nePredicted->setText(huge);
        form.cbReadingTypes->setCurrentIndex(ortFEV1);
        emit form.cbReadingTypes->activated(ortFEV1);
        // The refused switch puts the list back to PEF. If it stayed on FEV1, the oversized number
        // would appear to belong to the wrong reading type.
        EXPECT_EQ(form.cbReadingTypes->currentIndex(), int(ortPEF));
        EXPECT_EQ(form.nePredicted->text(), huge);
        form.OKBtn->click();
        EXPECT_EQ(form.result(), 0);
        form.nePredicted->setText(QStringLiteral("460"));
    };
    EXPECT_EQ(EditWith(*record, user), mrOk);
    const QString height =
        QStringLiteral("The value typed for Height (m) is too large to be kept. Please correct it.");
    const QString predicted =
        QStringLiteral("The value typed for Predicted Value is too large to be kept. Please correct it.");
    // Height is refused by the calculation and by OK, then the predicted value by the change of
    // reading type and by OK, which makes four boxes in that order.
    EXPECT_EQ(boxes.Texts, QStringList({height, height, predicted, predicted}));
    const TDemographicReadOnly& header = record->Locked().Demographic();
    EXPECT_FLOAT_EQ(header.Height(), 1.70f);
    EXPECT_FLOAT_EQ(header.getPredicteds(ortPEF), 460);
    EXPECT_FLOAT_EQ(header.getPredicteds(ortFEV1), 3.456f);
}

TEST_F(HeaderEditor, TreatmentsRefuseAnotherCaseOnlyWhenAdded)
{
    TBoxes boxes;
    // The first answer goes to adding and the second to renaming. Adding compares without regard
    // to case and refuses the duplicate; renaming an entry to another case of its own name is
    // allowed, as it adds no second one.
    TInputAnswers answers({"oral steroids", "oral steroids"});
    TUser user;
    user.Editor = [](TfHeaderDataEntry& form) {
        ChooseMenuEntry(*form.pmTreatments, QStringLiteral("Other (please specify)"));
        EXPECT_EQ(Rows(*form.clbTreatments), QStringList({"Oral Steroids"}));
        Choose(*form.clbTreatments, QStringLiteral("Oral Steroids"));
        form.btnRenameTreatment->click();
        ChooseMenuEntry(*form.pmTreatments, QStringLiteral("Beta Blockers"));
    };
    EXPECT_EQ(EditWith(*record, user), mrOk);
    EXPECT_EQ(boxes.Texts, QStringList({"Treatment: oral steroids, has already been entered"}));
    // Two prompts in all: Beta Blockers is a fixed menu entry and is added without asking for a
    // name.
    EXPECT_EQ(answers.Prompts, QStringList({"Treatment:", "Treatment:"}));
    const TVaskStringListReadOnly& treatments = record->Locked().Demographic().Treatments();
    ASSERT_EQ(treatments.Count(), 2);
    EXPECT_EQ(treatments.getByIndex(0), "oral steroids");
    EXPECT_EQ(treatments.getByIndex(1), "Beta Blockers");
}

TEST_F(HeaderEditor, WorkExposures)
{
    TModelAnswers okToDelete;
    // A default QColor is invalid and equals no real colour, so the check at the end fails if the
    // dialog was never shown.
    QColor offered;
    TUser user;
    user.Exposure = [&offered](TfNewWorkExposure& dialog) {
        offered = dialog.Colour();
        EXPECT_EQ(dialog.ExposureName(), "");
        dialog.edtWorkExposure->setText(QStringLiteral("Painting"));
        dialog.bOk->click();
        return dialog.result();
    };
    // user is captured by reference because the function replaces user.Exposure half way, so the
    // second press of the add button meets a different user, one who cancels.
    user.Editor = [&user](TfHeaderDataEntry& form) {
        // Two listed: the new one takes the third colour of the cycle.
        form.btnAddWorkExposure->click();
        EXPECT_EQ(Rows(*form.clbWorkExposures), QStringList({"Unknown Exposure", "Welding", "Painting"}));
        // Three listed: the fourth colour.
        user.Exposure = [](TfNewWorkExposure& dialog) {
            EXPECT_EQ(dialog.Colour(), QColor(34, 170, 102));
            dialog.bCancel->click();
            return dialog.result();
        };
        form.btnAddWorkExposure->click();
        Choose(*form.clbWorkExposures, QStringLiteral("Welding"));
        form.btnRemoveWorkExposure->click();
        Choose(*form.clbWorkExposures, QStringLiteral("Painting"));
        form.btnRemoveWorkExposure->click();
        ASSERT_EQ(Rows(*form.clbWorkExposures), QStringList({"Unknown Exposure"}));
        form.clbWorkExposures->setCurrentRow(0);
        // The built-in entry may be edited but not removed, so the list cannot become empty.
        EXPECT_FALSE(form.btnRemoveWorkExposure->isEnabled());
        EXPECT_TRUE(form.btnEditWorkExposure->isEnabled());
    };
    EXPECT_EQ(EditWith(*record, user), mrOk);
    EXPECT_EQ(offered, QColor(255, 0, 0));
    EXPECT_EQ(record->Locked().Demographic().Interpretation().WorkExposures().Count(), 1);
}

TEST(HeaderEditorVarious, ACombinedRecordKeepsItsVariousValues)
{
    TOwnOptions options;
    auto record = AnnOkafor();
    record->Editable().Demographic().SetSex(tsVarious);
    record->Editable().Demographic().SetRace(orVarious);
    TUser user;
    user.Editor = [](TfHeaderDataEntry& form) {
        // The lists have no entry for a mixed value, so nothing is selected. Changing the family
        // name makes OK copy the header back, and the -1 of these two lists must then be taken as
        // no choice, leaving the stored values alone.
        EXPECT_EQ(form.cbSex->currentIndex(), -1);
        EXPECT_EQ(form.cbRace->currentIndex(), -1);
        form.edtFamilyName->setText(QStringLiteral("Okoro"));
    };
    EXPECT_EQ(EditWith(*record, user), mrOk);
    const TDemographicReadOnly& header = record->Locked().Demographic();
    EXPECT_EQ(header.FamilyName(), "Okoro");
    EXPECT_EQ(header.Sex(), tsVarious);
    EXPECT_EQ(header.Race(), orVarious);
}

TEST(HeaderEditorInterval, ConfidenceIntervalOfAllReadings)
{
    // Readings 400, 420, 440, 460, 480: mean 440, sample SD sqrt(4000 / 4) = 31.623;
    // 440 -/+ 1.96 x 31.623 = 378.02 and 501.98, shown to whole litres a minute.
    TOwnOptions options;
    auto record = std::make_unique<TSpirometryRecordContainer>();
    // The days give 380 + 20 = 400 up to 380 + 100 = 480. The conversion to float is needed
    // because braces do not allow an int variable to be narrowed silently.
    for (int day = 1; day <= 5; ++day)
        record->Editable().AddReading(March(day, 8), {float(380 + 20 * day)}, {ortPEF});
    TUser user;
    user.PressCancel = true;
    user.Editor = [](TfHeaderDataEntry& form) {
        form.CalculateConfidenceInterval();
        EXPECT_EQ(form.neLower95->text(), "378");
        EXPECT_EQ(form.neUpper95->text(), "502");
        // The calculation records the reading type it used in the dialog's own patient, which can
        // be read while the dialog is still open.
        EXPECT_EQ(form.OurPatient()->Locked().Demographic().StoredInterpretation().ReadingType(), ortPEF);
    };
    EXPECT_EQ(EditWith(*record, user), mrCancel);
}

} // namespace
