/*
 * Tests editing one header for many records at once: ListChanges names the fields in which an
 * edited copy differs from the combined record, and ApplyChanges carries those differences to each
 * chosen record and logs them. The fixture opens two records, combines them and copies the result,
 * so a test edits the copy and then lists or applies. Both functions compare with the combined
 * record, which therefore has to be built before the copy and stay unchanged while the copy is
 * edited. A test that alters a source record first must combine and copy again.
 */
#include "session/ManyPatientHeaderChanges.h"

#include "analysis/CombineAndSplitRecords.h"
#include "foundation/core/UserMessageSuppress.h"
#include "record/ModelMessages.h"
#include "tests/record/RecordClientSpy.h"
#include "tests/session/OpenRecordsFixture.h"

#include <functional>

namespace {

// Two chosen records of one patient: A (1-5 March, Mini-Wright Linear,
// treatments "Oral Steroids" and "Inhaled Steroids") and B (10-15 March,
// Asma1, treatment "Inhaled Steroids"). Both have the job "Welder", the agent
// "Flour" and the exposure "Unknown Exposure"; nothing else differs. The
// combined header therefore has the meter type "Various" and both
// treatments; the edited copy starts as the combined record.
class ManyPatientHeaderChanges : public OpenRecordsTest
{
protected:
    // The records are opened while combiner and edited do not exist yet, so OpenPatientRecord must
    // not touch those two. Both records go into the chosen list, the one that is combined here and
    // changed by ApplyChanges.
    ManyPatientHeaderChanges()
        : a(OpenPatientRecord("/a.kxf", 1, 5, omMiniWrightLinear, {"Oral Steroids", "Inhaled Steroids"}))
        , b(OpenPatientRecord("/b.kxf", 10, 15, omAsma1, {"Inhaled Steroids"}))
    {
        combiner.IgnoreMeterLinearity = true;
        combiner.IgnoreOverlapping = true;
        combiner.IgnoreEventOrder = true;
        combiner.IgnoreCalculations = true;
        combiner.Combine(controller.DestRecords());
        edited.Editable().Copy(combiner.Combined(), true);
    }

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
        TSpirometryRecordContainer& record = Open(plan, true);
        TDemographic& header = record.Editable().Demographic();
        header.SetMeterType(meter);
        for (const QString& treatment : treatments)
            header.AddTreatment(treatment);
        header.AddJob(QStringLiteral("Welder"));
        header.AddAgent(QStringLiteral("Flour"));
        // The header edits came after MakeRecord had cleared the flag, so it is cleared once more
        // to leave the record as if just read.
        record.Editable().SetModified(false);
        return record;
    }

    TDemographic& Edited() { return edited.Editable().Demographic(); }
    const TSpirometryRecordReadOnly& Combined() const { return combiner.Combined(); }

    QStringList Changes()
    {
        QStringList list;
        ListChanges(Combined(), edited.Locked(), list);
        return list;
    }

    // Declared before combiner, which is given its address; a and b refer to records held by the
    // base class's controller.
    TProcessMessageSupress quiet;
    TSpirometryRecordContainer& a;
    TSpirometryRecordContainer& b;
    TCombineAndSplitRecords combiner{&quiet};
    TSpirometryRecordContainer edited;
};

struct TListCase
{
    const char* name;
    std::function<void(TDemographic& edited)> edit;
    QStringList expected;
};

class ListedChanges : public ManyPatientHeaderChanges, public ::testing::WithParamInterface<TListCase>
{ };

// Each case starts from the combined header, not from a record: the meter type there is omVarious,
// so choosing omAsma1 is a change although B already has that meter.
const TListCase ListCases[] = {
    {"Nothing", [](TDemographic&) {}, {}},
    {"MeterTypeChosen", [](TDemographic& h) { h.SetMeterType(omAsma1); }, {"Meter Type"}},
    // A field set to its "Various" value is no change ...
    {"SexVarious", [](TDemographic& h) { h.SetSex(tsVarious); }, {}},
    {"RaceVarious", [](TDemographic& h) { h.SetRace(orVarious); }, {}},
    {"RaceChosen", [](TDemographic& h) { h.SetRace(orWhite); }, {"Race"}},
    // ... except the instruction, whose "Various" is a value like any other.
    {"InstructionVarious", [](TDemographic& h) { h.SetInstruction(itVarious); }, {"Patient Instruction"}},
    {"ScalarsInTheListsOrder",
        [](TDemographic& h) {
            // Set in exactly the reverse of the expected order, so the result cannot come from the
            // order of editing.
            h.SetExposure(QStringLiteral("Increased"));
            h.SetInstruction(itPost);
            h.SetWorkplace(QStringLiteral("Mill"));
            h.SetHalfScale(tsYes);
            h.SetConfoundingFactors(cfNone);
            // The records hold "Ann", so a difference in letter case alone counts as a change
            // here.
            h.SetFirstName(QStringLiteral("ann"));
        },
        {"First Name", "Confounding Factors", "Half Scale", "Workplace", "Patient Instruction",
            "Level of Exposure"}},
    {"TreatmentRemoved", [](TDemographic& h) { h.DeleteTreatment(0); }, {"Treatments"}},
    {"JobInOtherCase", [](TDemographic& h) { h.RenameJob(0, QStringLiteral("welder")); }, {"Jobs"}},
    {"AgentConfirmed", [](TDemographic& h) { h.Agents().getAgent(0)->EditableItem().SetConfirmed(true); },
        {"Agents"}},
    // Work exposures compare by description without regard to case.
    {"ExposureRecased",
        [](TDemographic& h) {
            // Index 0 is the "Unknown Exposure" both records share; recasing it must list nothing,
            // unlike the job renamed to "welder" above.
            h.Interpretation().WorkExposures().getWorkExposure(0).SetDescription(
                QStringLiteral("UNKNOWN EXPOSURE"));
        },
        {}},
    {"ExposureAdded", [](TDemographic& h) { h.AddWorkExposure(QStringLiteral("Flour dust"), true, 0xFF); },
        {"Work Exposures"}},
    {"PredictedFEV1", [](TDemographic& h) { h.setPredicteds(ortFEV1, 3.2f); }, {"Predicteds"}},
};

TEST_P(ListedChanges, NamesEachChangedFieldOnceInTheListsOrder)
{
    GetParam().edit(Edited());
    EXPECT_EQ(Changes(), GetParam().expected);
}

// The case's name becomes part of the test's name, so each must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fields, ListedChanges, ::testing::ValuesIn(ListCases), [](const auto& info) { return info.param.name; });

TEST_F(ManyPatientHeaderChanges, TheCombinedHeaderShowsVariousWhereTheRecordsDiffer)
{
    EXPECT_EQ(Combined().Demographic().MeterType(), omVarious);
    EXPECT_EQ(
        Combined().Demographic().Treatments().CommaText(), QStringLiteral("Oral Steroids, Inhaled Steroids"));
}

// Each record gets exactly the confirmed changes, worked out against the
// combined header and not the record's own values, and nothing else.
TEST_F(ManyPatientHeaderChanges, EveryChosenRecordGetsExactlyTheChangesAndTheLogSaysWhich)
{
    Edited().SetMeterType(omMiniWrightDigital);
    Edited().SetInstruction(itVarious);
    Edited().SetExposure(QStringLiteral("Increased"));
    Edited().DeleteTreatment(0); // "Oral Steroids", which only A has
    Edited().AddJob(QStringLiteral("Baker"));
    Edited().setPredicteds(ortFEV1, 3.2f);

    // Copies taken before ApplyChanges runs. The same edits made on them by hand give the full
    // expected records, so EqualTo can also catch a change to a field that was not edited.
    TSpirometryRecordContainer expectedA(a.Locked());
    TSpirometryRecordContainer expectedB(b.Locked());
    for (TSpirometryRecordContainer* expected : {&expectedA, &expectedB}) {
        TDemographic& header = expected->Editable().Demographic();
        header.SetMeterType(omMiniWrightDigital);
        header.SetInstruction(itVarious);
        header.SetExposure(QStringLiteral("Increased"));
        header.AddJob(QStringLiteral("Baker"));
        header.setPredicteds(ortFEV1, 3.2f);
    }
    // Kept out of the loop: index 0 is "Oral Steroids" in A but "Inhaled Steroids" in B, which
    // must keep it.
    expectedA.Editable().Demographic().DeleteTreatment(0);
    const QString descriptionA = a.Locked().Description();
    const QString descriptionB = b.Locked().Description();

    QStringList heard;
    TRecordClientSpy spyA(QStringLiteral("a"), heard);
    TRecordClientSpy spyB(QStringLiteral("b"), heard);
    a.Locked().RegisterClient(spyA);
    b.Locked().RegisterClient(spyB);
    // Drops whatever registering produced, so only calls made by ApplyChanges are counted below.
    heard.clear();
    TOpenRecordsSpy openRecords;
    controller.RegisterClient(openRecords);
    openRecords.Log.clear();

    QStringList log;
    ApplyChanges(edited.Locked(), Combined(), controller, log);

    // Each record's block is its description, an empty line, its changes and an empty line. B
    // never had "Oral Steroids", so it gets five change lines against A's six.
    EXPECT_EQ(log,
        (QStringList{descriptionA, "", "Meter Type", "Patient Instruction", "Level Of Exposure",
            "Treatment removed: Oral Steroids", "Job added: Baker", "Predicted FEV1", "", descriptionB, "",
            "Meter Type", "Patient Instruction", "Level Of Exposure", "Job added: Baker", "Predicted FEV1",
            ""}));
    EXPECT_TRUE(a.Locked().EqualTo(expectedA.Locked()));
    EXPECT_TRUE(b.Locked().EqualTo(expectedB.Locked()));
    EXPECT_EQ(b.Locked().Demographic().Treatments().CommaText(), QStringLiteral("Inhaled Steroids"));
    // One call per record, although A takes six changes, and one "open" for the whole run: the
    // calls must come bundled, not per field.
    EXPECT_EQ(heard.size(), 2) << heard.join(u' ').toStdString();
    EXPECT_EQ(heard.filter(QStringLiteral("a:")).size(), 1);
    EXPECT_EQ(heard.filter(QStringLiteral("b:")).size(), 1);
    EXPECT_EQ(openRecords.Log, QStringList{"open"});

    // The controller and the records belong to the fixture and outlive these local clients.
    controller.UnregisterClient(openRecords);
    a.Locked().UnregisterClient(spyA);
    b.Locked().UnregisterClient(spyB);
}

TEST_F(ManyPatientHeaderChanges, ListsChangeOnlyWhereTheRecordHasTheEntryAndAgentsAreAddedAsCopies)
{
    // A removed agent and exposure go from every record; an added agent is
    // a copy with all its values, an added exposure keeps its flag and colour.
    b.Editable().Demographic().AddWorkExposure(QStringLiteral("Ovens"), true, 0x0000FF);
    // The constructor combined the records before B had "Ovens", so both the combined record and
    // the copy are made anew.
    combiner.Combine(controller.DestRecords());
    edited.Editable().Copy(Combined(), true);
    Edited().DeleteAgent(0);
    auto agent = std::make_unique<TTarvoAgentContainer>(QStringLiteral("Enzymes"), true, tsYes, ocrLate);
    Edited().Agents().Add(std::move(agent));
    Edited().AddWorkExposure(QStringLiteral("Mixing"), false, 0x123456);
    const int ovens = Edited().Interpretation().WorkExposures().IndexOfDescription(QStringLiteral("Ovens"));
    ASSERT_GE(ovens, 0);
    // Deleting an exposure asks first, in the editor and again for B.
    QStringList asked;
    // In place before the first deletion and until the test ends, so it answers the editor's
    // question and the one from ApplyChanges.
    const TScopedModelMessageHandler answers([&asked](const QString& text, TModelMessageButtons) {
        asked << text;
        return TModelMessageAnswer::OK;
    });
    edited.Editable().DeleteWorkExposure(ovens);

    QStringList log;
    ApplyChanges(edited.Locked(), Combined(), controller, log);

    // A has no "Ovens", so its block has no removal line and it asks nothing. An empty entry
    // between two others shows as a double bar, the last one as the closing bar.
    EXPECT_EQ(log.join(u'|'),
        a.Locked().Description() + "||Agent removed: Flour|Agent added: Enzymes|Work Exposure added: Mixing||"
            + b.Locked().Description()
            + "||Agent removed: Flour|Agent added: Enzymes|Work Exposure removed: Ovens|Work Exposure added: "
              "Mixing|");
    EXPECT_EQ(asked.size(), 2);
    for (TSpirometryRecordContainer* record : {&a, &b}) {
        const TDemographicReadOnly& header = record->Locked().Demographic();
        ASSERT_EQ(header.Agents().Count(), 1);
        const TTarvoAgentReadOnly& added = header.Agents().getAgentReadOnly(0);
        EXPECT_EQ(added.Agent(), QStringLiteral("Enzymes"));
        EXPECT_TRUE(added.Confirmed());
        EXPECT_EQ(added.IgEResult(), tsYes);
        EXPECT_EQ(added.ChallengeResult(), ocrLate);
        const TWorkExposureListReadOnly& exposures = header.Interpretation().WorkExposures();
        // "Unknown Exposure" stays and "Mixing" follows it; B's "Ovens" is gone, so both records
        // end with the same two.
        ASSERT_EQ(exposures.Count(), 2);
        EXPECT_EQ(exposures.getWorkExposureReadOnly(0).Description(), QStringLiteral("Unknown Exposure"));
        EXPECT_EQ(exposures.getWorkExposureReadOnly(1).Description(), QStringLiteral("Mixing"));
        EXPECT_FALSE(exposures.getWorkExposureReadOnly(1).Included());
        EXPECT_EQ(exposures.getWorkExposureReadOnly(1).Colour(), TColor(0x123456));
    }
}

} // namespace
