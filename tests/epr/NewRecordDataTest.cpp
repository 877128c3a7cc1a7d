/*
 * Runs getRecordData against the fixture's databases and checks each group of values it gathers
 * into a TNewRecordData. One request belongs to a patient with earlier records and an entry in the
 * hospital index, the other to a patient without earlier records. OpenBoth has to come first in
 * each test, since the module reads from what it opens. The expected values depend on the
 * fixture's rows, so a change there has to be matched here.
 */
#include "tests/epr/EprModuleFixture.h"

#include "epr/NewRecordData.h"

namespace {

// Copies the strings into a QStringList so that a whole list can be compared in one check, with
// its order; an empty list gives an empty result.
QStringList Lines(const PlatformStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines.append(list[i]);
    return lines;
}

} // namespace

// The fixture's patient P77 has the request 20 and the earlier records 21
// (race Asian, exposure Original, height 160.5, welder exposed, a positive
// reason) and 22 (race "NULL", company Zinc Mill, exposure Reduced, baker not
// exposed, a "not a negative" reason).
TEST_F(EprModuleTest, GathersARequestFromItsRowTheEarlierRecordsAndTheHospitalIndex)
{
    OpenBoth();
    TNewRecordData data;
    Module->getRecordData(data, 20, QStringLiteral("P77"));

    EXPECT_EQ(data.RecordID, 20);
    EXPECT_EQ(data.PID, QStringLiteral("P77"));
    EXPECT_EQ(data.FirstName1, QStringLiteral("Jane"));
    EXPECT_EQ(data.Surname1, QStringLiteral("Doe"));
    EXPECT_EQ(data.StartDate, EncodeDate(2022, 5, 1));
    EXPECT_EQ(data.RelFilePath, QStringLiteral("P7\\7\\"));
    EXPECT_EQ(data.Filename, QStringLiteral("R2000"));
    EXPECT_EQ(data.SMeter, QStringLiteral("Asma1"));
    EXPECT_EQ(data.Meter, omAsma1);

    // The latest record that has one wins; "NULL" is none.
    EXPECT_EQ(data.SRace, QStringLiteral("Asian"));
    // Record 22 is the later one but holds "NULL", so the race falls back to record 21.
    EXPECT_EQ(data.Race, orAsian);
    EXPECT_EQ(data.Workplace, QStringLiteral("Zinc Mill"));
    // Both earlier records have an exposure level; Reduced from record 22 wins over Original from
    // record 21.
    EXPECT_EQ(data.ExposureLevel, QStringLiteral("Reduced"));
    EXPECT_FLOAT_EQ(data.Height, 160.5F);
    // Of the two reasons just the positive one of record 21 is kept; the "not a negative" reason
    // of record 22 is left out.
    EXPECT_EQ(data.GoldStandards, QStringList{"positive bronchial challenge"});

    EXPECT_EQ(Lines(data.Jobs), (QStringList{"Baker", "Welder"}));
    // The integer stored with each job is its exposure: 0 for the baker, who was not exposed, and
    // 1 for the welder, who was.
    EXPECT_EQ(data.Jobs.IntegerObjects(0), 0);
    EXPECT_EQ(data.Jobs.IntegerObjects(1), 1);
    const TTarvoAgentListReadOnly& agents = data.Agents.Locked();
    ASSERT_EQ(agents.Count(), 2);
    EXPECT_EQ(agents.getAgentReadOnly(0).Agent(), QStringLiteral("Flour"));
    EXPECT_EQ(agents.getAgentReadOnly(0).ChallengeResult(), ocrNegative);
    EXPECT_EQ(agents.getAgentReadOnly(1).Agent(), QStringLiteral("Isocyanates"));
    EXPECT_EQ(Lines(data.Treatments), QStringList{"Salbutamol"});
    EXPECT_EQ(Lines(data.Sets), QStringList{"Welders"});

    EXPECT_EQ(data.DOB, EncodeDate(1970, 2, 3));
    EXPECT_EQ(data.SGender, QStringLiteral("f"));
    EXPECT_EQ(data.Sex, tsFemale);
    EXPECT_TRUE(data.matchingNames());
}

TEST_F(EprModuleTest, ARequestWithoutEarlierRecordsStartsFromTheDefaults)
{
    OpenBoth();
    TNewRecordData data;
    Module->getRecordData(data, 23, QStringLiteral("P88"));

    EXPECT_EQ(data.FirstName1, QStringLiteral("Max"));
    EXPECT_EQ(data.SMeter, QStringLiteral("Mini Wright"));
    // The meter's text is kept even when it matches no known meter, which lets a warning quote it
    // later.
    EXPECT_EQ(data.Meter, omUnknown);
    EXPECT_EQ(data.ExposureLevel, QStringLiteral("Original"));
    EXPECT_EQ(data.Height, 0.0F);
    EXPECT_EQ(data.Race, orUnknown);
    EXPECT_EQ(data.Sex, tsUnknown);
    EXPECT_EQ(data.Jobs.Count(), 0);
    EXPECT_EQ(data.Agents.Locked().Count(), 0);
    EXPECT_EQ(data.Treatments.Count(), 0);
    EXPECT_FALSE(data.matchingNames());
}
