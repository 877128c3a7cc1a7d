/*
 * Drives the interpretation settings dialog as a user would and checks the settings that come
 * back. Show puts settings into the form, lets a callback act on it while it is on screen, clicks
 * a button and reads the form back after OK only. The parameterised round trips make each change
 * twice, once in the form and once in an expected copy of the settings, and compare the two. The
 * remaining tests look at the basic mode's layout, at decimals in the random error fields and at
 * Cancel.
 */
#include "windows/analysis/InterpretationMode.h"

#include "foundation/ui/ModalResult.h"
#include "foundation/ui/NumericEdit.h"
#include "foundation/ui/ShowModal.h"
#include "foundation/ui/VaskListBox.h"
#include "record/Interpretation.h"

#include "tests/support/ScopedLocale.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using TUser = std::function<void(TfInterpretationMode&)>;

// Shows the dialog with the given settings; the user does what user does and
// presses OK or Cancel. On OK the dialog is read back into readBack.
int Show(const TInterpretationReadOnly& given, TInterpretation& readBack, const TUser& user, bool ok = true)
{
    // The handler has to be in place before ShowModal is called, since it answers for the user. It
    // shows the form itself because isVisible is false for widgets of a form that is not shown.
    // The cast to a reference throws if some other form turns up.
    const TScopedShowModalHandler answer([&](TVaskForm& shown) {
        auto& form = dynamic_cast<TfInterpretationMode&>(shown);
        form.show();
        user(form);
        (ok ? form.bOk : form.bCancel)->click();
        return form.result();
    });
    // The form is read after ShowModal has returned, so the lease must last until the end of the
    // function.
    TFormLease<TfInterpretationMode> form;
    form->setInterpretation(given);
    const int result = form->ShowModal();
    if (result == mrOk)
        form->getInterpretation(readBack);
    return result;
}

void NothingChanged(TfInterpretationMode&)
{ }

// Every research limit a distinct value and every flag on, reading type FEV1.
void ResearchSettings(TInterpretation& s)
{
    s.SetReadingType(ortFEV1);
    s.SetLinear(tsNo);
    s.SetDay(true);
    s.SetExcludeRanges(true);
    s.SetExcludeReadings(true);
    s.SetTFT(true);
    s.SetWakeBed(true);
    s.SetExcludeDaysWithFewReadings(true);
    // The limits run from 3 to 16 without a repeat, so a field tied to the wrong setting comes
    // back as a visible difference. Keep new limits distinct as well.
    s.SetExcludeDaysWithFewReadingsAt(3);
    s.SetCurbLongRest(true);
    s.SetCurbLongRestAt(4);
    s.SetCurbLongWork(true);
    s.SetCurbLongWorkAt(5);
    s.SetCurbLongDayShifts(true);
    s.SetCurbLongDayShiftsAt(6);
    s.SetCurbLongAfternoonShifts(true);
    s.SetCurbLongAfternoonShiftsAt(7);
    s.SetCurbLongNightShifts(true);
    s.SetCurbLongNightShiftsAt(8);
    s.SetLeftCurbLongRest(true);
    s.SetLeftCurbLongRestAt(9);
    s.SetLeftCurbLongWork(true);
    s.SetLeftCurbLongWorkAt(10);
    s.SetCurbWorkDays(true);
    s.SetCurbWorkDaysAt(11);
    s.SetCurbRestDays(true);
    s.SetCurbRestDaysAt(12);
    s.SetCurbReadings(true);
    s.SetCurbReadingsAt(13);
    s.SetCurbReadingsRandomly(true);
    s.SetCurbReadingsRandomlyAt(14);
    s.SetLeftTrimLongOffs(true);
    s.SetLeftTrimLongOffsAt(15);
    s.SetLongOffLength(16);
    s.SetRandomErrorAbsolute(true);
    // These fractions rely on the FEV1 type set above: with PEF the random error fields do not
    // take a decimal point.
    s.SetRandomErrorAbsoluteLowerRange(0.25f);
    s.SetRandomErrorAbsoluteUpperRange(0.5f);
    s.SetRandomErrorAbsoluteStep(0.05f);
    // FVC is the only measure in the set, so the case that unticks it ends with an empty set.
    TReadingTypeSet measures;
    measures.Include(ortFVC);
    s.SetMustHaveMeasures(measures);
}

// Two exposures are included and one is not, so the cases can both untick one (index 1, Flour
// store) and tick one (index 2, Office).
void ThreeExposures(TInterpretation& s)
{
    s.WorkExposures().Add(QStringLiteral("Bakery"), true, 0x0000FF);
    s.WorkExposures().Add(QStringLiteral("Flour store"), true, 0x00FF00);
    s.WorkExposures().Add(QStringLiteral("Office"), false, 0xFF0000);
}

// One case of the round trip. The user callback works on the form and change works on the
// settings, and both must describe the same edit or the comparison fails.
struct TRoundTrip
{
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    // The settings given to the dialog.
    std::function<void(TInterpretation&)> given;
    TUser user;
    // What the user's change makes of the given settings.
    std::function<void(TInterpretation&)> change;
};

class InterpretationModeRoundTrip : public ::testing::TestWithParam<TRoundTrip>
{ };

TEST_P(InterpretationModeRoundTrip, ReadsBackWhatWasShownAndWhatTheUserChanged)
{
    // Fixes the decimal separator to a dot, whatever the locale of the machine.
    const ScopedLocale c(QLocale::c());
    const TRoundTrip& trip = GetParam();
    TInterpretationContainer given;
    trip.given(given.Editable());
    TInterpretationContainer expected;
    // The expected settings start as a copy of the given ones, so a setting the user does not
    // touch must come back unchanged.
    expected.Editable().Copy(given.Locked());
    trip.change(expected.Editable());
    // Outside the research mode the reading type always comes back as PEF.
    expected.Editable().SetReadingType(ortPEF);

    // The caller's settings start out as something else altogether.
    TInterpretationContainer readBack;
    // The stray exposure and the different starting values show up if the dialog skips a setting
    // or adds exposures to the list instead of replacing it. The case without exposures depends on
    // this: its list must come back empty.
    readBack.Editable().WorkExposures().Add(QStringLiteral("Unknown Exposure"), true, 0);
    readBack.Editable().setAsReccomended();

    // With any other result readBack would not have been filled, and the comparisons below would
    // mean nothing.
    ASSERT_EQ(Show(given.Locked(), readBack.Editable(), trip.user), mrOk);
    EXPECT_TRUE(readBack.Locked().Settings() == expected.Locked().Settings())
        << readBack.Locked().Description().toStdString() << " / "
        << readBack.Locked().VShortDescription().toStdString();
    EXPECT_TRUE(readBack.Locked().EqualTo(expected.Locked()));
}

// The two linear cases cover the three-state box: partly checked reads back as not sure, unchecked
// as no. Each starts from a different value than it expects, so a dialog that ignored the box
// would fail.
INSTANTIATE_TEST_SUITE_P(Cases, InterpretationModeRoundTrip,
    ::testing::Values(
        TRoundTrip{"EveryResearchSetting", ResearchSettings, NothingChanged, [](TInterpretation&) {}},
        TRoundTrip{"GreyLinearIsNotSure", [](TInterpretation& s) { s.SetLinear(tsYes); },
            [](TfInterpretationMode& form) { form.cbLinear->setCheckState(Qt::PartiallyChecked); },
            [](TInterpretation& s) { s.SetLinear(tsNotSure); }},
        TRoundTrip{"UncheckedLinearIsNo", [](TInterpretation& s) { s.SetLinear(tsNotSure); },
            [](TfInterpretationMode& form) { form.cbLinear->setCheckState(Qt::Unchecked); },
            [](TInterpretation& s) { s.SetLinear(tsNo); }},
        TRoundTrip{"TickedMeasuresExactly", [](TInterpretation&) {},
            [](TfInterpretationMode& form) {
                // The list is addressed by the enum's own value, so its rows must stay in the
                // order of KDFReadingType.
                form.clbMeasures->SetChecked(int(ortFEV1), true);
                form.clbMeasures->SetChecked(int(ortPIF), true);
            },
            [](TInterpretation& s) {
                TReadingTypeSet measures;
                measures.Include(ortFEV1);
                measures.Include(ortPIF);
                s.SetMustHaveMeasures(measures);
            }},
        TRoundTrip{"UntickedMeasureLeavesTheSet", ResearchSettings,
            [](TfInterpretationMode& form) { form.clbMeasures->SetChecked(int(ortFVC), false); },
            [](TInterpretation& s) { s.SetMustHaveMeasures({}); }},
        TRoundTrip{"NoExposuresGiveAnEmptyList", ResearchSettings,
            [](TfInterpretationMode& form) { EXPECT_EQ(form.clbWorkExposures->count(), 0); },
            [](TInterpretation&) {}},
        TRoundTrip{"UntickedSecondExposureOnly", ThreeExposures,
            [](TfInterpretationMode& form) { form.clbWorkExposures->SetChecked(1, false); },
            [](TInterpretation& s) { s.WorkExposures().getWorkExposure(1).SetIncluded(false); }},
        TRoundTrip{"TickedThirdExposure", ThreeExposures,
            [](TfInterpretationMode& form) { form.clbWorkExposures->SetChecked(2, true); },
            [](TInterpretation& s) { s.WorkExposures().getWorkExposure(2).SetIncluded(true); }},
        TRoundTrip{"BoxesAndLimitsTypedIn", [](TInterpretation&) {},
            [](TfInterpretationMode& form) {
                form.cbDay->setChecked(true);
                form.cbExcludeRanges->setChecked(true);
                form.cbcurblongnightshift->setChecked(true);
                // The limits are entered as text and must come back as numbers, here "21" as 21
                // and "30" as 30.
                form.necurblongnightshiftat->setText(QStringLiteral("21"));
                form.neLongOffLength->setText(QStringLiteral("30"));
            },
            [](TInterpretation& s) {
                s.SetDay(true);
                s.SetExcludeRanges(true);
                s.SetCurbLongNightShifts(true);
                s.SetCurbLongNightShiftsAt(21);
                s.SetLongOffLength(30);
            }}),
    [](const ::testing::TestParamInfo<TRoundTrip>& info) { return std::string(info.param.name); });

TEST(InterpretationMode, BasicModeShowsTheBasicSettingsOnlyOnAFixedClientArea)
{
    TInterpretationContainer given;
    ThreeExposures(given.Editable());
    TInterpretationContainer readBack;
    // The checks run inside the callback because the form is on screen only then. A failed ASSERT
    // leaves just the callback, after which Show still clicks OK and closes the form.
    Show(given.Locked(), readBack.Editable(), [](TfInterpretationMode& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Please select the desired \"Interpretation\" Mode"));
        EXPECT_EQ(form.size(), QSize(434, 405));
        QTabWidget& pages = *form.pcInterpretation;
        EXPECT_EQ(pages.tabText(0), QStringLiteral("\"Interpretation\""));
        EXPECT_EQ(pages.currentIndex(), 0);
        EXPECT_TRUE(pages.isTabVisible(0));
        // Starts at 1 because page 0 is the one that stays visible.
        for (int i = 1; i < pages.count(); ++i)
            EXPECT_FALSE(pages.isTabVisible(i)) << pages.tabText(i).toStdString();

        // The first page holds every basic setting; the reading type,
        // linearity, bad-quality and 2/5 boxes show in research mode only.
        QStringList texts;
        // findChildren searches all levels and returns hidden widgets too. Finding a text
        // therefore proves that it is on this page, not that the user can see it; visibility is
        // checked separately below.
        for (const QLabel* label : form.tsInterpretation->findChildren<QLabel*>())
            texts << label->text();
        for (const QAbstractButton* box : form.tsInterpretation->findChildren<QCheckBox*>())
            texts << box->text();
        for (const char* text :
            {"Reading Type", "Linear", "Exclude bad quality readings", "Exclude marked ranges",
                "Pseudo Day Interpret", "Convert into 2 rest days 5 work days format"})
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        EXPECT_EQ(form.cbReadingTypes->count(), 10);
        EXPECT_EQ(form.cbReadingTypes->itemText(9), QStringLiteral("PIF"));
        // As many rows as there are entries, so the list opens without scrolling.
        EXPECT_EQ(form.cbReadingTypes->maxVisibleItems(), 10);
        EXPECT_FALSE(form.padvancedmode->isVisible());
        EXPECT_FALSE(form.padvancedmode2->isVisible());
        EXPECT_TRUE(form.cbExcludeRanges->isVisible());
        EXPECT_TRUE(form.cbDay->isVisible());
        ASSERT_TRUE(form.clbWorkExposures->isVisible());
        ASSERT_EQ(form.clbWorkExposures->count(), 3);
        EXPECT_EQ(form.clbWorkExposures->item(1)->text(), QStringLiteral("Flour store"));
        // A widget has the focus only in an active window, so this check passes by itself where
        // the platform did not activate the form. The default button is checked either way.
        EXPECT_TRUE(form.bOk->hasFocus() || !form.isActiveWindow());
        EXPECT_TRUE(form.bOk->isDefault());
    });
}

TEST(InterpretationMode, RandomErrorsTakeDecimalsUnlessTheReadingTypeIsPef)
{
    const ScopedLocale c(QLocale::c());
    struct TCase
    {
        KDFReadingType type;
        float expected;
    };
    // The same keys give two results: FEV1 keeps the dot and reads 0.25, while for PEF the dot is
    // dropped, leaving 025, which is 25.
    for (const TCase& each : {TCase{ortFEV1, 0.25f}, TCase{ortPEF, 25.0f}}) {
        SCOPED_TRACE(int(each.type));
        TInterpretationContainer given;
        given.Editable().SetReadingType(each.type);
        TInterpretationContainer readBack;
        Show(given.Locked(), readBack.Editable(), [](TfInterpretationMode& form) {
            for (TNumericEdit* edit : {form.nerandomerrorabsolutelowerrange,
                     form.nerandomerrorabsoluteupperrange, form.nerandomerrorabsolutesteps}) {
                // Without clearing, the keys would be added to the number already shown. Real key
                // presses are sent because the dot has to be refused as it is typed.
                edit->clear();
                QTest::keyClicks(edit, QStringLiteral("0.25"));
            }
        });
        // An exact comparison works here because 0.25 and 25 have exact float values.
        EXPECT_EQ(readBack.Locked().RandomErrorAbsoluteLowerRange(), each.expected);
        EXPECT_EQ(readBack.Locked().RandomErrorAbsoluteUpperRange(), each.expected);
        EXPECT_EQ(readBack.Locked().RandomErrorAbsoluteStep(), each.expected);
    }
}

TEST(InterpretationMode, CancelLeavesTheCallersSettingsAsTheyWere)
{
    TInterpretationContainer given;
    ResearchSettings(given.Editable());
    ThreeExposures(given.Editable());
    // Cancel is checked against a separate copy, because given itself is what a faulty read-back
    // would alter.
    TInterpretationContainer before;
    before.Editable().Copy(given.Locked());

    // The same container serves as source and as read-back target, as for a caller that edits its
    // settings in place. A box, an exposure and a limit are changed, and none of them may reach
    // it.
    const int result = Show(
        given.Locked(), given.Editable(),
        [](TfInterpretationMode& form) {
            form.cbDay->setChecked(false);
            form.clbWorkExposures->SetChecked(0, false);
            form.necurbworkdaysat->setText(QStringLiteral("99"));
        },
        false);

    EXPECT_EQ(result, mrCancel);
    EXPECT_TRUE(given.Locked().EqualTo(before.Locked()));
}

} // namespace
