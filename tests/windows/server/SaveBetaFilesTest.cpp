// Uploading the records of a folder of older beta-format files (".kdf" and
// ".kd1" in any letter case) to the fake record server.

#include "record/SpirometryRecord.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "session/SessionDialogs.h"
#include "tests/server/RequestFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/windows/server/BatchRun.h"
#include "windows/server/SaveTarvo2Files.h"
#include "windows/server/SaveTarvo2FilesSetup.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Uploads folders of beta files, directly with SaveBetaFilesInFolder or through the folder dialog
// of SaveTarvo2BetaFiles, and checks the requests, the result tree and the file names afterwards.
// The generated files differ only in their PEF, which therefore serves as their identity: Sent
// reads it back out of a request, and the scripted server refuses the values listed in Refused.
// Files and Refused must be in place before the upload starts.
const QString SaveMethod = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");

// A beta-format item file of one morning reading of pef for patient "B7", Bob Ray.
QByteArray BetaFile(int pef)
{
    // The value is written with fixed zeros after the point, so 420 reads back as exactly 420.0f
    // and can be compared without a tolerance.
    return "01 02 2001 01 02 2001 B7               0 0 Bob Ray\r\n01 02 2001 08 00 00 05  "
        + QByteArray::number(pef) + ".00000\r\n";
}

// The record a request sent, read back.
struct SentRecord
{
    TarvoMeterType meter;
    float pef;
    bool onServer;
};

// Parses the uploaded text with the record's own reader and copies out the values, as the
// container ends with the function. A record without readings gives a pef of -1, which no test
// file uses.
SentRecord Sent(const FakeRequest& request)
{
    TSpirometryRecordContainer record;
    record.Editable().ReadFromKXFString(
        QString::fromUtf8(request.BinaryParam(QStringLiteral("kxf"))), nullptr, true);
    const TSpirometryRecordReadOnly& read = record.Locked();
    return {read.Demographic().MeterType(),
        read.Timeline().Count() > 0 ? read.Timeline().getReadingReadOnly(0).getValue(ortPEF) : -1.0f,
        read.Demographic().InInternetDatabase()};
}

class SaveBetaFiles : public ::testing::Test
{
protected:
    SaveBetaFiles()
    {
        TInternetPersonalDetailsList none;
        SavePersonalDetailsListToFile(
            none, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());
        // Each upload is a new server record of a new patient.
        F.Server.Server.ScriptEach(SaveMethod, [this](const FakeRequest& request) {
            // Counting starts from 100, so the first upload gets record 101 and patient 601. A
            // refused request uses up a number too.
            const int32_t id = ++FLastId;
            return FakeReply::Values(
                {"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
                {FakeValue::Bool(!Refused.contains(int(Sent(request).pef))), Says(""), FakeValue::Int(id),
                    FakeValue::Int(id + 500)});
        });
    }

    QStringList Files() const { return QDir(Folder.Path()).entryList(QDir::Files, QDir::Name); }

    RequestFixture F;
    // Kept apart from the folder of the personal-details file, so that Files lists nothing but the
    // beta files of the test.
    TempFolder Folder;
    std::shared_ptr<TRecordingUserMessages> Popups = std::make_shared<TRecordingUserMessages>();
    TScopedSessionDialogs Dialogs{TSessionDialogs{.PopupMessages = [this] { return Popups; }}};
    // Readings whose records the server answers with false.
    QList<int> Refused;
    BatchRun Run;

private:
    // Atomic, so that the count stays right even if the fake server answers on another thread.
    std::atomic<int32_t> FLastId{100};
};

} // namespace

TEST_F(SaveBetaFiles, EachRecordIsUploadedOnceFromItsKD1AndItsFilesRenamedAsFound)
{
    // This file and A.KD1 are one record although their names differ in case. The readings tell
    // which file was used: 420 from the ".kd1" must arrive, and 300 never.
    Folder.Write(QStringLiteral("a.kdf"), BetaFile(300));
    Folder.Write(QStringLiteral("A.KD1"), BetaFile(420));
    Folder.Write(QStringLiteral("b.kd1"), BetaFile(410));
    Folder.Write(QStringLiteral("c.KDF"), BetaFile(390));

    SaveBetaFilesInFolder(Folder.Path());
    // Records are counted, not files: four files make three uploads.
    EXPECT_EQ(Run.Boxes, QStringList{QStringLiteral("3 files saved to the Tarvo server out of 3")})
        << Lines(Run.Tree);
    const auto requests = F.Server.Server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // Stubs of the ".kdf" files first (a, c), then those only a ".kd1" has (b).
    const std::vector<std::tuple<TarvoMeterType, float>> expected = {
        {omMiniWrightNonLinear, 420.0f}, {omUnknown, 390.0f}, {omMiniWrightNonLinear, 410.0f}};
    for (size_t i = 0; i < requests.size(); ++i) {
        // The meter shows the source as well: records read from a ".kd1" arrive as
        // omMiniWrightNonLinear, the one that has only a ".kdf" as omUnknown.
        const SentRecord sent = Sent(requests[i]);
        EXPECT_EQ(std::tuple(sent.meter, sent.pef), expected[i]) << i;
        EXPECT_TRUE(sent.onServer) << i;
    }
    // Both files of the pair are renamed, although only one was read. The suffix is added to each
    // name in its own letter case.
    EXPECT_EQ(Files(),
        (QStringList{QStringLiteral("A.KD1.old"), QStringLiteral("a.kdf.old"), QStringLiteral("b.kd1.old"),
            QStringLiteral("c.KDF.old")}));
    // The identities went to the personal-details file, under the ids the server gave.
    const auto saved = LoadPersonalDetailsRecords(nullptr);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Count(), 3);
    // 103 is the id of the third upload, 100 plus 3.
    EXPECT_GE(saved->indexOfInternetRecordId(103), 0);
    EXPECT_EQ(Run.Tree.value(0), QStringLiteral("Files saved successfully"));

    // The ".old" names no longer match, so a second run finds nothing and the number of requests
    // stays at 3.
    SaveBetaFilesInFolder(Folder.Path());
    EXPECT_EQ(Run.Boxes.value(1), QStringLiteral("0 files saved to the Tarvo server out of 0"));
    EXPECT_EQ(F.Server.Server.Requests().size(), 3u);
}

TEST_F(SaveBetaFiles, FilesOfARecordNotSavedOrNotRenamedStayForTheNextRun)
{
    Folder.Write(QStringLiteral("kept.kdf"), BetaFile(300));
    Folder.Write(QStringLiteral("taken.kdf"), BetaFile(310));
    // A file of this name already stands where the upload's rename would go.
    Folder.Write(QStringLiteral("taken.kdf.old"), "older upload");
    // Refuses kept.kdf by its reading, while taken.kdf with 310 is accepted.
    Refused = {300};

    SaveBetaFilesInFolder(Folder.Path());
    // The rename that failed does not take taken.kdf out of the count, because the server has the
    // record.
    EXPECT_EQ(Run.Boxes, QStringList{QStringLiteral("1 files saved to the Tarvo server out of 2")});
    // The folder is just as before: the refused file keeps its name, and the older upload is not
    // overwritten.
    EXPECT_EQ(Files(),
        (QStringList{
            QStringLiteral("kept.kdf"), QStringLiteral("taken.kdf"), QStringLiteral("taken.kdf.old")}));
    const qsizetype failures = Run.Tree.indexOf(QStringLiteral("Files that could not be saved"));
    // With no such group the index would be -1 and the next line would look at row 0, so the test
    // stops here.
    ASSERT_GE(failures, 0) << Lines(Run.Tree);
    EXPECT_TRUE(Run.Tree.value(failures + 1).contains(QStringLiteral(", kept: "))) << Lines(Run.Tree);
    // The record was saved all the same, and the rename that failed is said under it.
    const qsizetype saved = Run.Tree.indexOf(QStringLiteral("Files saved successfully"));
    ASSERT_GE(saved, 0);
    EXPECT_TRUE(Run.Tree.value(saved + 1).contains(QStringLiteral(", taken: "))) << Lines(Run.Tree);
    // Four spaces put this note beneath the saved record, not among the failures.
    EXPECT_TRUE(Run.Tree.value(saved + 2).startsWith(QStringLiteral("    Could not rename \"")))
        << Lines(Run.Tree);
}

TEST_F(SaveBetaFiles, TheCommandAsksForAnExistingFolderAndStopsOnCancel)
{
    Folder.Write(QStringLiteral("a.kdf"), BetaFile(300));
    // The folder dialog is answered here; the batch window as BatchRun does.
    const TShowModalHandler batch = ShowModalHandler();
    QStringList folders = {Folder.File(QStringLiteral("missing")), Folder.Path()};
    bool cancel = true;
    const TScopedShowModalHandler answers([&](TVaskForm& form) {
        // The cast gives null for the batch window, which is then passed on to the handler of Run.
        auto* setup = dynamic_cast<Tfsavetarvo2filessetup*>(&form);
        if (!setup)
            return batch(form);
        if (cancel)
            return int(QDialog::Rejected);
        // The missing folder is refused with a message box and leaves the dialog unaccepted, so
        // the loop goes on to the real one.
        for (const QString& folder : folders) {
            setup->edtfolder->setText(folder);
            setup->OKClick();
            if (setup->result() == QDialog::Accepted)
                break;
        }
        return setup->result();
    });

    SaveTarvo2BetaFiles();
    EXPECT_FALSE(Run.Shown);
    EXPECT_TRUE(Run.Boxes.isEmpty());

    // The handler holds this flag by reference, so the same handler now fills in the dialog.
    cancel = false;
    SaveTarvo2BetaFiles();
    EXPECT_EQ(Run.Boxes,
        (QStringList{QStringLiteral("Please choose a valid directory."),
            QStringLiteral("1 files saved to the Tarvo server out of 1")}));
    EXPECT_EQ(Files(), QStringList{QStringLiteral("a.kdf.old")});
}

TEST_F(SaveBetaFiles, ABadPersonalDetailsFileStopsBeforeTheFolderIsAskedFor)
{
    // Spoils the list saved by the constructor. The file has to be read before the folder is asked
    // for, so a user does not choose one in vain.
    F.Kpd.Folder.Write(QStringLiteral("patients.kpd"), "not a personal-details file");
    bool asked = false;
    const TScopedShowModalHandler answers([&](TVaskForm&) {
        asked = true;
        return int(QDialog::Rejected);
    });

    SaveTarvo2BetaFiles();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(Popups->Messages().empty());
}
