// The save of an open record to its stores: the record server (with the
// new-record wizard when the server does not know the patient), the EPR and
// local files. Every path leaves the record saved or still modified.

#include "windows/server/RecordSave.h"
#include "foundation/core/DateTime.h"
#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "session/RecordSaving.h"
#include "tests/server/RequestFixture.h"
#include "tests/support/QtPrinters.h"
#include "windows/base/GlobalFileDialogs.h"

#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

FakeReply Saved(bool result, int32_t recordId, int32_t patientId, const QByteArray& text = {})
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(result), Says(text), FakeValue::Int(recordId), FakeValue::Int(patientId)});
}

const QString CannotSave = QStringLiteral("Cannot Save Record");

class RecordSave : public ::testing::Test
{
protected:
    RecordSave()
    {
        Server().Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(true, 77, 318));
        ProgramOptions().DefaultDirectory = Records.Path() + QStringLiteral("/");
        // An empty personal-details file, so that saving does not announce a new one.
        TInternetPersonalDetailsList none;
        SavePersonalDetailsListToFile(
            none, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());
    }

    FakeRecordServer& Server() { return F.Server.Server; }

    // A modified record of the patient Ann Smith with one reading, in the
    // stores asked for; patientId -1 is a patient the server does not know.
    std::unique_ptr<TSpirometryRecordContainer> Record(bool server, bool epr, int32_t patientId)
    {
        auto container = std::make_unique<TSpirometryRecordContainer>();
        TSpirometryRecord& record = container->Editable();
        record.Demographic().SetID(QStringLiteral("A123"));
        record.Demographic().SetFirstName(QStringLiteral("Ann"));
        record.Demographic().SetFamilyName(QStringLiteral("Smith"));
        record.Demographic().SetInInternetDatabase(server);
        record.Demographic().SetInEPRDatabase(epr);
        record.Demographic().SetInternetPatientID(patientId);
        record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
        record.SetModified(true);
        return container;
    }

    bool Save(TSpirometryRecordContainer& record, bool isNew = false)
    {
        return SaveSpirometryRecord(record, &Messages, isNew);
    }

    RequestFixture F;
    TempFolder Records;
    TRecordingUserMessages Messages;
    TScopedRecordSaveRoad Road{SaveSpirometryRecordWithServer};
    int Wizards = 0;
    bool WizardAnswer = true;
    // The wizard picks the server's patient 318 and the start date 1 March 2024.
    TScopedNewInternetRecordWizard Wizard{
        [this](TSpirometryRecordContainer& record, bool, TDateTime& startDate) {
            ++Wizards;
            if (!WizardAnswer)
                return false;
            record.Editable().Demographic().SetInternetPatientID(318);
            startDate = EncodeDate(2024, 3, 1);
            return true;
        }};
    int EprSaves = 0;
    TScopedEprRecordSaver Epr{[this](TSpirometryRecordContainer&) {
        ++EprSaves;
        return true;
    }};
};

} // namespace

TEST_F(RecordSave, ARecordThatIsNotModifiedSendsNothing)
{
    auto record = Record(true, false, 318);
    record->Editable().SetModified(false);
    EXPECT_FALSE(Save(*record));
    EXPECT_TRUE(Server().Requests().empty());
    EXPECT_EQ(Wizards, 0);
    EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(RecordSave, APatientKnownToTheServerIsSentWithoutTheWizard)
{
    auto record = Record(true, false, 318);
    EXPECT_TRUE(Save(*record));
    EXPECT_EQ(Wizards, 0);
    ASSERT_EQ(Server().Requests().size(), 1u);
    EXPECT_FALSE(record->Locked().Modified());
    EXPECT_EQ(record->Locked().Demographic().InternetRecordID(), 77);
}

TEST_F(RecordSave, ANewPatientGoesThroughTheWizardAndKeepsItsStartDate)
{
    auto record = Record(true, false, -1);
    EXPECT_TRUE(Save(*record, true));
    EXPECT_EQ(Wizards, 1);
    EXPECT_FALSE(WizardCancelled());
    EXPECT_EQ(LastNewRecordStartDate(), EncodeDate(2024, 3, 1));
    ASSERT_EQ(Server().Requests().size(), 1u);
    EXPECT_EQ(record->Locked().Demographic().InternetPatientID(), 318);
    EXPECT_FALSE(record->Locked().Modified());
}

TEST_F(RecordSave, ACancelledWizardSendsNothingAndSkipsTheEpr)
{
    WizardAnswer = false;
    auto record = Record(true, true, -1);
    EXPECT_FALSE(Save(*record));
    EXPECT_TRUE(WizardCancelled());
    EXPECT_TRUE(Server().Requests().empty());
    EXPECT_EQ(EprSaves, 0);
    EXPECT_TRUE(record->Locked().Modified());
    EXPECT_TRUE(Messages.Messages().empty());
}

TEST_F(RecordSave, ARefusedSaveOfANewRecordStaysModified)
{
    Server().Script(QStringLiteral("SaveSerialSpirometryRecordUnEncrypted"), Saved(false, 0, 0, "Locked"));
    auto record = Record(true, false, -1);
    EXPECT_FALSE(Save(*record));
    EXPECT_TRUE(record->Locked().Modified());
    ASSERT_FALSE(Messages.Messages().empty());
    EXPECT_EQ(Messages.Messages()[0].messagetext, QStringLiteral("Locked"));
}

TEST_F(RecordSave, AnEprRecordOutsideEprModeIsRefusedAndStaysModified)
{
    auto record = Record(true, true, 318);
    EXPECT_FALSE(Save(*record));
    EXPECT_EQ(Server().Requests().size(), 1u);
    EXPECT_EQ(EprSaves, 0);
    // The server took it, but the EPR did not: the edit is still to be saved.
    EXPECT_TRUE(record->Locked().Modified());
    ASSERT_EQ(Messages.Messages().size(), 1u) << Lines(Messages.Texts());
    EXPECT_EQ(Messages.Messages()[0],
        (RecordedUserMessage{CannotSave,
            QStringLiteral("This record needs to be saved to the EPR and the program is not in EPR mode"),
            {}}));
}

TEST_F(RecordSave, ARecordOfNoStoreIsWrittenAsAKxfFileAndAnswersFalse)
{
    TGlobalFileDialogs dialogs;
    const TScopedFileDialogRunner chooser([&](QFileDialog& dialog) {
        dialog.selectFile(Records.File(QStringLiteral("smith")));
        return true;
    });
    auto record = Record(false, false, -1);
    EXPECT_FALSE(Save(*record));
    EXPECT_TRUE(QFile::exists(Records.File(QStringLiteral("smith.kxf"))));
    EXPECT_FALSE(record->Locked().Modified());
    EXPECT_TRUE(Server().Requests().empty());
}

TEST_F(RecordSave, ANewRecordIsNeverWrittenToALocalFile)
{
    TGlobalFileDialogs dialogs;
    int asked = 0;
    const TScopedFileDialogRunner chooser([&](QFileDialog&) {
        ++asked;
        return false;
    });
    auto record = Record(false, false, -1);
    EXPECT_FALSE(Save(*record, true));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(record->Locked().Modified());
}

TEST_F(RecordSave, WithoutAnEprLinkAnEprRecordIsNotSaved)
{
    const TScopedEprRecordSaver none(nullptr);
    auto record = Record(false, true, -1);
    EXPECT_THROW(SaveRecordToEPR(*record), Exception);
    // Nothing to do for a record that is not the EPR's.
    record->Editable().Demographic().SetInEPRDatabase(false);
    EXPECT_TRUE(SaveRecordToEPR(*record));
}
