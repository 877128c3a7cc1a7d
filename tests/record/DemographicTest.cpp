/*
 * Exercises the patient header of a record: its defaults, setters, derived values, notifications,
 * copying and equality. The fixture edits one header through its editable face and reads the
 * results through the read-only one, while a spy client writes each notification into a log. Many
 * tests compare the whole log, so they check how many edits were sent as well as which values came
 * out, and they clear it when only the next step matters. The last test stands apart: it copies a
 * separate header type field by field, with no client involved.
 */
#include "record/Demographic.h"
#include "record/VitalographHeader.h"
#include "tests/foundation/SpyClient.h"
#include "tests/record/FilledDemographic.h"
#include "tests/support/Raised.h"

#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the log exists before the spy that writes to it, and
// the constructor body registers the spy once all three are ready. Destruction runs the other way
// round and the container goes last, so the destructor body must unregister first; otherwise the
// header would still know a client whose spy is gone.
class DemographicTest : public ::testing::Test
{
protected:
    DemographicTest() { header().RegisterClient(spy.Function()); }
    ~DemographicTest() override { header().UnRegisterClient(spy.Function()); }

    TDemographic& header() { return container.Editable(); }
    // Gives the read-only face of the same container, so an edit made through header() shows here
    // at once.
    const TDemographicReadOnly& locked() const { return container.Locked(); }

    TDemographicContainer container;
    // Takes one text per notification: the spy's name, a colon and the kind of notification, as in
    // "h:lntEdit".
    QStringList log;
    TSpyClient spy{log, QStringLiteral("h")};
};

TEST_F(DemographicTest, NewHeaderValues)
{
    EXPECT_EQ(locked().DOB(), NoDateOfBirth);
    EXPECT_FALSE(locked().DOBEntered());
    // The two internet identifiers start at -1 but the EPR one at 0, so "not set" cannot be tested
    // in the same way for all three.
    EXPECT_EQ(locked().InternetRecordID(), -1);
    EXPECT_EQ(locked().InternetPatientID(), -1);
    EXPECT_EQ(locked().EPRRecordID(), 0);
    EXPECT_EQ(locked().HalfScale(), tsNo);
    EXPECT_EQ(locked().DIFFileVersion(), 2);
    EXPECT_EQ(locked().IsMeterLinear(), tsNotSure);

    // A new header already holds one exposure, which is why an exposure added later is found at
    // index 1 and not 0.
    const TWorkExposureListReadOnly& exposures = locked().StoredInterpretation().WorkExposures();
    ASSERT_EQ(exposures.Count(), 1);
    EXPECT_EQ(exposures.ReadOnlyItem(0).Description(), "Unknown Exposure");
    EXPECT_TRUE(exposures.ReadOnlyItem(0).Included());
    EXPECT_EQ(exposures.ReadOnlyItem(0).Colour(), 0x8080FF);
    EXPECT_TRUE(locked().StoredInterpretation().AsReccomended());
    // The stored settings start as the recommended preset, which does not count as calendar-day
    // settings. The calendar-day settings themselves must pass the same check.
    EXPECT_FALSE(locked().IsSolarInterpretation());
    EXPECT_TRUE(locked().IsSolarInterpretation(locked().SolarInterpretation()));
}

TEST_F(DemographicTest, PatientName)
{
    struct Case
    {
        const char* first;
        const char* middle;
        const char* family;
        const char* expected;
    };
    // A blank goes before the middle and family names whenever they hold text, whether or not
    // anything stands before them, so an empty first name leaves a leading blank. Blanks around a
    // part are dropped, but those inside it stay, as the two in "Jo  Kay" show.
    const Case cases[] = {
        {"", "Jo", "Lee", " Jo Lee"},
        {" Ann ", "", " Lee", "Ann Lee"},
        {"Ann", " Jo  Kay ", "Lee", "Ann Jo  Kay Lee"},
        {"Ann", "", "", "Ann"},
        {"", "", "", ""},
    };
    // One header serves all rows, so each row sets all three names, empty ones included, to wipe
    // out the row before.
    for (const Case& c : cases) {
        header().SetFirstName(QString::fromUtf8(c.first));
        header().SetMiddleNames(QString::fromUtf8(c.middle));
        header().SetFamilyName(QString::fromUtf8(c.family));
        EXPECT_EQ(locked().PatientName(), c.expected) << c.first << "|" << c.middle << "|" << c.family;
    }
}

// Seven setter calls leave three log entries. The second call of each pair repeats the current
// value, and -1 is what a new header already has as its internet record number, so those four
// calls send nothing.
TEST_F(DemographicTest, SettersNotifyOnlyRealChanges)
{
    header().SetID(QStringLiteral("AB12"));
    header().SetID(QStringLiteral("AB12"));
    header().SetHeight(1.8f);
    header().SetHeight(1.8f);
    header().SetInternetRecordID(-1);
    header().SetPatientDetailsRecordHashCheck(true);
    header().SetPatientDetailsRecordHashCheck(true);
    EXPECT_EQ(log, QStringList({"h:lntEdit", "h:lntEdit", "h:lntEdit"}));
    EXPECT_TRUE(locked().PatientDetailsRecordHashCheck());
    EXPECT_FALSE(locked().PatientDetailsReadOnlyRecord());
}

TEST_F(DemographicTest, DateOfBirthMarksItselfEntered)
{
    // This is the value a new header already has, so it counts as no change: no edit is sent and
    // the date stays marked as not entered.
    header().SetDOB(NoDateOfBirth);
    EXPECT_FALSE(locked().DOBEntered());
    EXPECT_TRUE(log.isEmpty());

    header().SetDOB(29000.5);
    EXPECT_TRUE(locked().DOBEntered());
    EXPECT_EQ(locked().DOB(), 29000.5);
    // The date and its entered mark change together, yet clients hear of one edit.
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
}

TEST_F(DemographicTest, MeterTypeDecidesCalendarDayLinearity)
{
    const std::pair<TarvoMeterType, T3S> cases[] = {
        {omMiniWrightNonLinear, tsNo},
        {omOtherNonLinear, tsNo},
        {omEasyOne, tsYes},
        {omOtherLinear, tsYes},
        {omVarious, tsNotSure},
        {omUnknown, tsNotSure},
    };
    // The order of the rows matters. A new header has omUnknown, and setting the current value
    // again sends nothing, so omUnknown can't be the first row when each row expects one edit.
    // With omVarious before it, it is a real change.
    for (const auto& [meter, linear] : cases) {
        log.clear();
        header().SetMeterType(meter);
        EXPECT_EQ(locked().IsMeterLinear(), linear) << int(meter);
        EXPECT_EQ(locked().SolarInterpretation().Linear(), linear) << int(meter);
        EXPECT_FALSE(locked().SolarInterpretation().Day());
        EXPECT_EQ(log, QStringList({"h:lntEdit"}));
    }
}

TEST_F(DemographicTest, MeterNameShowsOnlyForOtherMeters)
{
    header().SetMeterType(omMiniWrightLinear);
    header().SetMeterName(QStringLiteral("Home made"));
    // The name is kept but reads as empty while the meter is not one of the "other" types.
    // Changing the type afterwards brings it back without setting it again.
    EXPECT_EQ(locked().MeterName(), "");
    header().SetMeterType(omOtherLinear);
    EXPECT_EQ(locked().MeterName(), "Home made");
}

TEST_F(DemographicTest, InterpretationGetterAppliesTheBasicModeQuietly)
{
    // These settings belong to the header, so each of the four setters below sends an edit through
    // it. Each one also moves away from the value that the basic mode imposes, so the later checks
    // can't pass by chance.
    TInterpretation& settings = header().Interpretation();
    settings.SetReadingType(ortFEV1);
    settings.SetLinear(tsNo);
    settings.SetExcludeReadings(false);
    settings.SetTFT(true);
    EXPECT_EQ(log.count("h:lntEdit"), 4) << "the settings' edits reach the header's clients";
    log.clear();

    // Reading through this getter gives the basic mode's values in place of the four just set. The
    // fixture sets no interface mode and counts on basic being in force. The log must stay empty,
    // because a getter that notified would look like an edit to clients.
    const TInterpretationReadOnly& read = locked().Interpretation();
    EXPECT_EQ(read.ReadingType(), ortPEF);
    EXPECT_EQ(read.Linear(), tsYes);
    EXPECT_TRUE(read.ExcludeReadings());
    EXPECT_FALSE(read.TFT());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DemographicTest, CalendarDaySettingsFollowTheRecordsSettings)
{
    header().SetMeterType(omEasyOne);
    // The exposure is added as not included, yet the calendar-day settings below list it as
    // included: they take over the record's exposures but switch them all on.
    header().Interpretation().WorkExposures().Add(QStringLiteral("Flour"), false, 0xFF8000);
    const TInterpretationReadOnly& solar = locked().SolarInterpretation();
    ASSERT_EQ(solar.WorkExposures().Count(), 2);
    EXPECT_EQ(solar.WorkExposures().ReadOnlyItem(1).Description(), "Flour");
    EXPECT_TRUE(solar.WorkExposures().ReadOnlyItem(1).Included());
    EXPECT_TRUE(locked().IsSolarInterpretation(solar));

    // Settings with an exposure left out, or more exposures than the
    // calendar-day settings hold, are not calendar-day settings.
    TInterpretationContainer other;
    // Works on a copy outside the header, so the changes below leave the calendar-day settings
    // alone.
    other.Editable().Copy(solar);
    // Each difference is undone before the next is made, so a refusal has one cause at a time.
    other.Editable().WorkExposures().getWorkExposure(1).SetIncluded(false);
    EXPECT_FALSE(locked().IsSolarInterpretation(other.Locked()));
    other.Editable().WorkExposures().getWorkExposure(1).SetIncluded(true);
    other.Editable().WorkExposures().Add(QStringLiteral("Wood"), true, 0);
    EXPECT_FALSE(locked().IsSolarInterpretation(other.Locked()));
    // Index 2 is "Wood", after the default exposure at 0 and "Flour" at 1.
    other.Editable().WorkExposures().Delete(2);
    other.Editable().SetCurbLongWork(true);
    EXPECT_FALSE(locked().IsSolarInterpretation(other.Locked()));
}

// Linearity counts by what the analysis does with it: only a meter known not
// to be linear has its readings linearised, and only when Linear is Yes.
TEST_F(DemographicTest, CalendarDaySettingsJudgeLinearityByItsEffect)
{
    struct Case
    {
        TarvoMeterType meter;
        T3S linear;
        bool solar;
    };
    const Case cases[] = {
        {omUnknown, tsYes, true},
        {omUnknown, tsNotSure, true},
        {omEasyOne, tsYes, true},
        {omEasyOne, tsNo, true},
        {omMiniWrightNonLinear, tsYes, false},
        {omMiniWrightNonLinear, tsNo, true},
        {omMiniWrightNonLinear, tsNotSure, true},
    };
    // The meter set by the last row stays in the header, so the part after the loop has to set
    // omUnknown again.
    for (const Case& c : cases) {
        header().SetMeterType(c.meter);
        TInterpretationContainer settings;
        // Starting from the calendar-day settings leaves Linear as the only possible difference.
        // For omEasyOne they say Yes, and a row with No still passes, since that meter's readings
        // are not linearised either way. For omMiniWrightNonLinear they say No, and Yes fails
        // because it would turn linearising on.
        settings.Editable().Copy(locked().SolarInterpretation());
        settings.Editable().SetLinear(c.linear);
        EXPECT_EQ(locked().IsSolarInterpretation(settings.Locked()), c.solar)
            << "meter " << int(c.meter) << ", linear " << int(c.linear);
    }

    // The record's own settings, read through the basic mode (which says
    // Linear Yes), after the calendar-day preset on an unknown meter.
    header().SetMeterType(omUnknown);
    header().Interpretation().setAsSolar();
    EXPECT_EQ(locked().Interpretation().Linear(), tsYes);
    EXPECT_TRUE(locked().IsSolarInterpretation());
}

TEST_F(DemographicTest, ListChangesAreOneEditOfTheHeader)
{
    header().Jobs().Add(QStringLiteral("Baker"));
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
    log.clear();
    // A pair holds two texts, but adding it counts as one change.
    header().SupplementalInformation().AddnameValuePair(QStringLiteral("Smoker"), QStringLiteral("No"));
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
}

TEST_F(DemographicTest, SetInterpretationSendsOneBatch)
{
    TInterpretationContainer settings;
    settings.Editable().Copy(locked().StoredInterpretation());
    // The settings equal the stored ones, so nothing is sent. The call is not a notification in
    // itself.
    header().setInterpretation(settings.Locked());
    EXPECT_TRUE(log.isEmpty());

    settings.Editable().SetDay(false);
    settings.Editable().SetReadingType(ortFVC);
    header().setInterpretation(settings.Locked());
    // Two settings differ, but the header takes them over as one batch and not as two edits.
    // Editing the separate container beforehand logs nothing, because the spy listens to the
    // header only.
    EXPECT_EQ(log, QStringList({"h:lntBatch"}));
    EXPECT_FALSE(locked().SolarInterpretation().Day());
}

TEST_F(DemographicTest, NamesAreSplitInOneEdit)
{
    // The first word becomes the first name, the last word the family name, and whatever lies
    // between them the middle names. Three fields change in one edit. The second call differs only
    // in outer blanks, gives the same names and so adds nothing to the log.
    header().splitAndSetNames(QStringLiteral(" Ann Jo Kay Lee "));
    EXPECT_EQ(locked().FirstName(), "Ann");
    EXPECT_EQ(locked().MiddleNames(), "Jo Kay");
    EXPECT_EQ(locked().FamilyName(), "Lee");
    header().splitAndSetNames(QStringLiteral("Ann Jo Kay Lee"));
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
}

TEST_F(DemographicTest, LimitsReadAsNoneInBasicMode)
{
    header().setLowerLimits(ortFEV1, 1.5f);
    header().setUpperLimits(ortFEV1, 6.5f);
    header().setPredicteds(ortFEV1, 4.2f);
    // The limits stay stored but read as 0 in basic mode, while predicted values are not hidden.
    // The calls with 1 use the ordinal of ortFEV1.
    EXPECT_EQ(locked().getLowerLimits(ortFEV1), 0);
    EXPECT_EQ(locked().getUpperLimits(1), 0);
    EXPECT_EQ(locked().StoredLowerLimit(ortFEV1), 1.5f);
    EXPECT_EQ(locked().StoredUpperLimit(ortFEV1), 6.5f);
    EXPECT_EQ(locked().getPredicteds(1), 4.2f);
    EXPECT_EQ(locked().getPredictedsText(ortFEV1), "4.20");

    TSpirometryReadingContainer reading;
    reading.Editable().setValue(ortPEF, 455);
    reading.Editable().setValue(ortFEV1, 3.456f);
    EXPECT_EQ(locked().FormatForReadingType(reading.Locked()), "455") << "the analysed type is PEF";
    EXPECT_EQ(locked().FormatForReadingTypes(ortFEV1, 3.456f), "3.46");
    // Accounts for the three setters above; reading and formatting add nothing.
    EXPECT_EQ(log.count(), 3);

    // The ten reading types have ordinals 0 to 9, so 10 is the first one out of range, for getters
    // and setters alike.
    EXPECT_EQ(ErrorOf([&] { (void)locked().getPredicteds(10); }), "ERangeError: Range check error");
    EXPECT_EQ(ErrorOf([&] { header().setLowerLimits(static_cast<KDFReadingType>(10), 1); }),
        "ERangeError: Range check error");
}

TEST_F(DemographicTest, TextSettersRefuseUnknownTexts)
{
    header().SetRaceString(QStringLiteral("Asian"));
    EXPECT_EQ(locked().Race(), orAsian);
    log.clear();
    // Matching is exact: "asian" differs from "Asian" in case. A refused text must leave the old
    // value in place and send no edit.
    EXPECT_NE(ErrorOf([&] { header().SetRaceString(QStringLiteral("asian")); }), NothingRaised);
    EXPECT_NE(ErrorOf([&] { header().SetMeterTypeString(QStringLiteral("Piko")); }), NothingRaised);
    EXPECT_EQ(locked().Race(), orAsian);
    EXPECT_EQ(locked().MeterType(), omUnknown);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DemographicTest, CopyIsOneEditAndGivesAnEqualHeader)
{
    TDemographicContainer source;
    Fill(source.Editable());
    // Shows that the two headers differ at first, so equality after the copy proves something.
    EXPECT_FALSE(locked().EqualTo(source.Locked()));

    header().Copy(source.Locked());
    // However many fields the copy changes, clients get one edit.
    EXPECT_EQ(log, QStringList({"h:lntEdit"}));
    EXPECT_TRUE(locked().EqualTo(source.Locked()));
    EXPECT_TRUE(source.Locked().EqualTo(locked()));
    EXPECT_EQ(locked().PatientName(), "Ann Jo Lee");
    EXPECT_EQ(locked().MeterName(), "Home made");
    EXPECT_TRUE(locked().Jobs().getBoolObject(0));
    EXPECT_EQ(locked().CustomTimelines().Count(), 1);
    EXPECT_EQ(locked().SolarInterpretation().Linear(), tsNo);
}

TEST_F(DemographicTest, EqualityLeavesOutCustomTimelinesOnly)
{
    TDemographicContainer a;
    TDemographicContainer b;
    Fill(a.Editable());
    Fill(b.Editable());
    b.Editable().CustomTimelines().Add(
        std::make_unique<TCustomTimelineContainer>(QStringLiteral("Cough"), 0, 5, 0));
    // An extra timeline in b does not count, so code that must notice changed timelines can't rely
    // on EqualTo.
    EXPECT_TRUE(a.Locked().EqualTo(b.Locked()));

    // Every change from here on is put back before the next one, so each inequality comes from a
    // single field.
    b.Editable().Jobs().setBoolObject(0, false);
    EXPECT_FALSE(a.Locked().EqualTo(b.Locked()));
    b.Editable().Jobs().setBoolObject(0, true);
    b.Editable().SetPatientDetailsReadOnlyPatient(false);
    EXPECT_FALSE(a.Locked().EqualTo(b.Locked()));
    b.Editable().SetPatientDetailsReadOnlyPatient(true);
    b.Editable().setPredicteds(ortPIF, 1);
    EXPECT_FALSE(a.Locked().EqualTo(b.Locked()));
}

// Goes through the fields one by one. A field added to this type needs a line in both halves, or a
// copy that misses it would go unnoticed.
TEST(VitalographHeader, CopyTakesEveryField)
{
    TVitalographHeader source;
    source.SetConvertedFromFilename(QStringLiteral("a.vit"));
    source.SetExposure(QStringLiteral("Flour"));
    source.SetComments(QStringLiteral("None"));
    source.SetPhysician(QStringLiteral("Dr Lee"));
    source.SetWeight(70.5f);
    source.SetRace(2);
    source.SetSmoker(true);
    source.SetFagsPerDay(10);
    source.SetSmokingYears(5);
    source.SetNonSmokingYears(3);
    TVitalographHeader copy;
    copy.Copy(source);
    EXPECT_EQ(copy.ConvertedFromFilename(), "a.vit");
    EXPECT_EQ(copy.Exposure(), "Flour");
    EXPECT_EQ(copy.Comments(), "None");
    EXPECT_EQ(copy.Physician(), "Dr Lee");
    EXPECT_EQ(copy.Weight(), 70.5f);
    EXPECT_EQ(copy.Race(), 2);
    EXPECT_TRUE(copy.Smoker());
    EXPECT_EQ(copy.FagsPerDay(), 10);
    EXPECT_EQ(copy.SmokingYears(), 5);
    EXPECT_EQ(copy.NonSmokingYears(), 3);
}

} // namespace
