/*
 * Checks that the form for standard event times shows a set of options and reads the same set
 * back. The parameterised test writes options into a leased form with setFormFromOptions and
 * collects them with setOptionsFromForm, for the defaults and two hand-made sets. The other tests
 * cover defaults and captions, counts that are not whole numbers and the choice between the two
 * work day methods.
 */
#include "windows/entry/SetEventOptions.h"

#include "foundation/ui/NumericEdit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

namespace {

// Start of work carries 30 seconds and bedtime is 23:59:59, so a form that rounded to minutes
// would fail the round trip.
TSetEventsOptions Unusual()
{
    TSetEventsOptions o;
    o.Wake = EncodeTime(6, 15, 0, 0);
    o.StartWork = EncodeTime(7, 0, 30, 0);
    o.EndWork = EncodeTime(15, 45, 0, 0);
    o.Bed = EncodeTime(23, 59, 59, 0);
    o.StartWorkAfterWake = true;
    o.SetWake = true;
    o.SetEndWork = true;
    o.DeleteStartWork = true;
    o.DeleteBed = true;
    o.WorkDays = {false, true, false, true, false, true, true};
    o.ConsecutiveWorkDays = 4;
    o.ConsecutiveRestDays = 3;
    o.WorkDayMethod = wdmConsecutive;
    o.WorkExposure = QStringLiteral("Flour dust");
    o.AddIfPresent = aewWhenNoEvents;
    return o;
}

class SetEventOptions : public ::testing::TestWithParam<TSetEventsOptions>
{ };

TEST_P(SetEventOptions, FormGivesBackTheOptionsItShowed)
{
    TFormLease<TfSetEventOptions> form;
    form->setFormFromOptions(GetParam());
    TSetEventsOptions read;
    // Filled beforehand so that an exposure the form leaves unwritten shows up as a difference.
    read.WorkExposure = QStringLiteral("left over");
    form->setOptionsFromForm(read);
    EXPECT_TRUE(read == GetParam());
}

// Sets the four Set and Delete flags that Unusual leaves alone, so between them the two sets cover
// all eight.
TSetEventsOptions NoMatch()
{
    TSetEventsOptions o;
    o.AddIfPresent = aewWhenNoMatchingEvent;
    o.SetStartWork = true;
    o.SetBed = true;
    o.DeleteWake = true;
    o.DeleteEndWork = true;
    return o;
}

INSTANTIATE_TEST_SUITE_P(
    Options, SetEventOptions, ::testing::Values(TSetEventsOptions(), Unusual(), NoMatch()));

TEST(SetEventOptionsForm, DefaultsAndCaptions)
{
    const TSetEventsOptions defaults;
    // Times are fractions of a day, so 8:00 is 8/24, about 0.333.
    EXPECT_DOUBLE_EQ(defaults.Wake, 8.0 / 24);
    EXPECT_DOUBLE_EQ(defaults.Bed, 22.0 / 24);
    EXPECT_EQ(defaults.AddIfPresent, aewAlways);

    TFormLease<TfSetEventOptions> form;
    EXPECT_EQ(form->windowTitle(), "Add Standard Event Times");
    EXPECT_EQ(form->size(), QSize(550, 443));
    QStringList tabs;
    for (int i = 0; i < form->pcPages->count(); ++i)
        tabs << form->pcPages->tabText(i);
    EXPECT_EQ(tabs, QStringList({"General", "Work Days", "Wake Up", "Start Work", "End Work", "Go To Bed"}));
    form->setFormFromOptions(defaults);
    EXPECT_EQ(form->dtpWake->time(), QTime(8, 0));
    EXPECT_TRUE(form->cbdays[4]->isChecked());
    EXPECT_FALSE(form->cbdays[5]->isChecked());
}

TEST(SetEventOptionsForm, CountThatIsNotANumberReadsZero)
{
    TFormLease<TfSetEventOptions> form;
    form->setFormFromOptions(TSetEventsOptions());
    form->nework->setText(QStringLiteral("abc"));
    form->nerest->setText(QStringLiteral("2.5"));
    TSetEventsOptions read;
    // The 9s would remain if the form skipped unreadable text; 2.5 is not cut to 2 but gives 0 as
    // well.
    read.ConsecutiveWorkDays = 9;
    read.ConsecutiveRestDays = 9;
    form->setOptionsFromForm(read);
    EXPECT_EQ(read.ConsecutiveWorkDays, 0);
    EXPECT_EQ(read.ConsecutiveRestDays, 0);
}

TEST(SetEventOptionsForm, PatternStoresConsecutiveWhateverTheDays)
{
    TFormLease<TfSetEventOptions> form;
    form->setFormFromOptions(TSetEventsOptions());
    form->rbsequence->click();
    EXPECT_FALSE(form->rbdaysofweek->isChecked());
    TSetEventsOptions read;
    form->setOptionsFromForm(read);
    EXPECT_EQ(read.WorkDayMethod, wdmConsecutive);
    // The ticked days are still handed back under the consecutive method, so switching methods
    // does not lose them.
    EXPECT_EQ(read.WorkDays, TSetEventsOptions().WorkDays);
    form->rbdaysofweek->click();
    form->setOptionsFromForm(read);
    EXPECT_EQ(read.WorkDayMethod, wdmDaysOfWeek);
}

} // namespace
