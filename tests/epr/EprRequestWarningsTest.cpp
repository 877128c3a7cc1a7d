/*
 * Checks the warning texts given for a request, both when a new record is made and when a record
 * is saved into the EPR. NewRecordWarnings works from a TNewRecordData alone, with a flag that
 * turns on the research warnings, while SaveIntoEprWarnings also compares that request with a
 * TEprRecordFacts. Both return a ToTick list and a ToRead list. Most checks compare a whole list,
 * so wording, line breaks and order all count. FillKnown gives a baseline that raises no warning,
 * from which a test changes just the values it is about.
 */
#include "epr/EprRequestWarnings.h"
#include "epr/NewRecordData.h"

#include <gtest/gtest.h>

namespace {

// A request whose every value is known and agrees with the hospital index.
void FillKnown(TNewRecordData& data)
{
    data.PID = QStringLiteral("P77");
    data.FirstName1 = QStringLiteral("Jane");
    data.Surname1 = QStringLiteral("Doe");
    // The second pair of names differs from the first in case and outer spaces. The first test
    // still expects an empty ToTick, so the name comparison must ignore both.
    data.FirstName2 = QStringLiteral(" JANE");
    data.Surname2 = QStringLiteral("doe ");
    data.StartDate = EncodeDate(2022, 5, 1);
    data.DOB = EncodeDate(1970, 2, 3);
    data.Height = 160;
    data.Meter = omAsma1;
    data.Sex = tsFemale;
    data.Race = orAsian;
    data.SRace = QStringLiteral("Asian");
    // Any exposure level, even a normal one, raises a line in ToRead, so the baseline has to leave
    // it empty.
    data.ExposureLevel.clear();
}

} // namespace

TEST(EprRequestWarnings, AKnownRequestWarnsOfNothingButItsExposureLevel)
{
    TNewRecordData data;
    FillKnown(data);
    EXPECT_EQ(NewRecordWarnings(data, true).ToTick, QStringList());
    EXPECT_EQ(NewRecordWarnings(data, true).ToRead, QStringList());
    // The flag is false here and true above: the exposure level prompt does not depend on research
    // mode.
    data.ExposureLevel = QStringLiteral("Original");
    EXPECT_EQ(
        NewRecordWarnings(data, false).ToRead, QStringList{"Please check Exposure Level (\"Original\")"});
}

TEST(EprRequestWarnings, ANewRecordListsWhatDoesNotMatchOrWasNotFound)
{
    // StartDate, DOB and Height are left at their defaults on purpose; they lead to the three
    // "Please enter" lines expected below.
    TNewRecordData data;
    data.FirstName1 = QStringLiteral("Jane");
    data.Surname1 = QStringLiteral("Doe");
    data.FirstName2 = QStringLiteral("Joan");
    data.Surname2 = QStringLiteral("Doe");
    data.SMeter = QStringLiteral("Asma-1");
    data.SGender = QStringLiteral("x");
    data.HISSEthnicity = QStringLiteral("Z");
    data.SRace = QStringLiteral("unknown");
    // Ten characters over the limit of 50 for a quoted reason: the warning shows the first 50
    // followed by "...", while the short reason appears whole.
    const QString sixty = QString(60, u'r');
    data.GoldStandards = QStringList{sixty, QStringLiteral("short reason")};
    data.Sets.Add(QStringLiteral("Bakers"));
    data.Jobs.Add(QStringLiteral("Baker"));
    data.Workplace = QStringLiteral("Zinc Mill");
    data.ExposureLevel = QStringLiteral("Reduced");

    const TEprRequestWarnings research = NewRecordWarnings(data, true);
    // HISS shows the second pair of names (Joan) and Database the first (Jane). One differing
    // first name is enough for the warning.
    EXPECT_EQ(research.ToTick,
        (QStringList{
            "Patient Name and PID do not match with HISS \n - HISS: Doe, Joan\n - Database: Doe, Jane",
            "Previous gold standard records, this record will probably be a gold standard as well. Please "
            "check.\n - "
                + QString(50, u'r') + "...\n - short reason",
            "Previous development sets which may or may not be appropriate for this record. Please check."}));
    // Values that could not be matched are quoted as the raw text received (Z, Asma-1, x), so that
    // the user can look them up.
    EXPECT_EQ(research.ToRead,
        (QStringList{"Please check the patient's race - could not find a match\n HISS: Z",
            "Please check the meter - could not find a match with \"Asma-1\"",
            "Please check the patient's gender - could not find a match with \"x\"",
            "Please enter start date of the record", "Please enter patient's date of birth",
            "Please enter patient's height", "Jobs added as for the previous record. Please check.",
            "Workplace entered as for the previous record (\"Zinc Mill\"). Please check.",
            "Please check Exposure Level (\"Reduced\")"}));
    // Outside research mode the gold-standard and development-set warnings stay away.
    EXPECT_EQ(NewRecordWarnings(data, false).ToTick.size(), 1);
}

TEST(EprRequestWarnings, SavingIntoTheEprComparesTheRecordWithTheRequest)
{
    TNewRecordData data;
    FillKnown(data);
    data.SGender = QStringLiteral("f");
    // The request has an agent and the record has agents too (HasAgents below); no line about
    // agents is expected in either list.
    data.Agents.Editable().Add(
        std::make_unique<TTarvoAgentContainer>(QStringLiteral("Flour"), false, tsNotSure, ocrNotDone));
    data.Workplace = QStringLiteral("Zinc Mill");

    TEprRecordFacts record;
    // Differs from the request's Jane in case alone, so the name warning below comes from Dow
    // against Doe.
    record.FirstName = QStringLiteral("jane");
    record.FamilyName = QStringLiteral("Dow");
    record.PatientID = QStringLiteral("P77");
    // One day after the request's 1 May, which is enough for the start date line in ToRead.
    record.ReadingsStart = EncodeDate(2022, 5, 2);
    record.Sex = tsMale;
    record.Race = orWhite;
    record.DOB = 401769; // 1 January 3000: none
    // Zero means that no height was entered, so the warning speaks of the request's 160 being
    // taken over, not of a mismatch.
    record.Height = 0;
    record.HasAgents = true;

    const TEprRequestWarnings warnings = SaveIntoEprWarnings(data, record);
    // Contradictions between two known values, here name, gender and race, go to ToTick; values
    // filled in from earlier records go to ToRead.
    EXPECT_EQ(warnings.ToTick,
        (QStringList{
            "Patient Name and PID for this patient do not match with database \n - This Patient: P77, Dow, "
            "jane\n - Database: P77, Doe, Jane",
            "Patient gender does not match with HISS, please check",
            "Patient race does not match with HISS, please check\n This Patient: Caucasian\n Database: "
            "Asian"}));
    EXPECT_EQ(warnings.ToRead,
        (QStringList{"The start date does not match. Please check that this is the correct record.",
            "DOB entered as for previous record, please check",
            "Height entered as for previous record, please check",
            "Workplace entered as for the previous record (\"Zinc Mill\"). Please check."}));

    // Both meters unknown: a warning to read; the record's known meter differing: one to tick.
    data.Meter = omUnknown;
    data.SMeter = QStringLiteral("Asma-1");
    EXPECT_TRUE(
        SaveIntoEprWarnings(data, record)
            .ToRead.contains("Please check the type of meter - could not find a match with \"Asma-1\""));
    // The request's meter is still unknown, but now the record names one, so the warning moves
    // from ToRead to ToTick.
    record.Meter = omMiniWrightDigital;
    EXPECT_TRUE(SaveIntoEprWarnings(data, record).ToTick.contains("Meter type does not match, please check"));
}
