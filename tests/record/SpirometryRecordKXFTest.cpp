/*
 * Checks how a spirometry record is written to and read from its XML file, and what becomes of
 * record and file when that fails. The tests fill or read a record through a container's
 * Editable(), save it through Saveable() and inspect it through Locked(), comparing bytes with
 * stored fixtures or values with literals. SetFilename has to precede a file read or save, since
 * neither call takes a path. Findings that let reading go on arrive as texts in a message
 * recorder, while errors that end an operation are raised and turned into strings by ErrorOf.
 */
#include "record/SpirometryRecord.h"

#include "foundation/core/DateTime.h"
#include "record/KDFExceptions.h"
#include "record/ModelMessages.h"
#include "tests/record/FullRecordFixture.h"
#include "tests/support/Fixtures.h"
#include "tests/support/Raised.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TempFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// the same to the caller. A comparison of two such results proves something only if one side is
// known to hold data.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString NewerVersionMessage()
{
    return QStringLiteral(
        "This file was saved by a newer version of Tarvo so has been opened as read only to avoid "
        "overwriting any extra information from the newer version.");
}

// A small record document: {root}, {version} and {name} are filled in.
QString SmallDocument(
    const QString& root, const QString& version, const QString& firstName = QStringLiteral("Ann"))
{
    // The version argument is a whole element, so passing an empty string leaves the element out
    // altogether. The root name goes in twice, as opening and closing tag. The two timeline
    // entries, wakeup and gotobed, are what the tests count as two items.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<%1><serialspirometryrecord>%2"
                          "<demographic><patientid>H9</patientid><firstname>%3</firstname>"
                          "<comments><comment><comment>note</comment></comment></comments></demographic>"
                          "<timeline><wakeup><datetime>2021-05-03T06:30:00.000Z</datetime></wakeup>"
                          "<gotobed><datetime>2021-05-03T22:30:00.000Z</datetime></gotobed></timeline>"
                          "</serialspirometryrecord></%1>")
        .arg(root, version, firstName);
}

class SpirometryRecordKXFTest : public ::testing::Test
{
protected:
    // The full record, named after a file in the temporary folder.
    std::unique_ptr<TSpirometryRecordContainer> FullRecord(const QString& name)
    {
        // Nothing is written to disk here: the caller gets a filled record that knows its path and
        // still has to be saved. Filling the same content each time is what lets a second call
        // serve as the expected value for a record read back from a file.
        auto record = std::make_unique<TSpirometryRecordContainer>();
        FillFullRecord(record->Editable());
        record->Editable().SetFilename(folder.File(name));
        return record;
    }

    // GoogleTest builds a new fixture object for each test, so files and recorded messages never
    // carry over from one test to the next.
    TempFolder folder;
    TRecordingUserMessages messages;
};

} // namespace

// ---------------------------------------------------------------- the full fixture

TEST_F(SpirometryRecordKXFTest, FullRecordWritesTheGoldenFile)
{
    auto record = FullRecord(QStringLiteral("full.kxf"));
    EXPECT_TRUE(record->Saveable().SaveToXMLNoOverwriteCheck());
    EXPECT_EQ(
        FileBytes(folder.File(QStringLiteral("full.kxf"))), ReadFixture(QStringLiteral("record/full.kxf")));
    // A successful save clears the modified flag; the failed saves further down rely on this to
    // show that the flag stays set when nothing was written.
    EXPECT_FALSE(record->Locked().Modified());
    EXPECT_FALSE(record->Locked().CheckOverwrite());
}

TEST_F(SpirometryRecordKXFTest, NumbersInTheFileDoNotDependOnTheLocale)
{
    // Stays in force to the end of the test, so both directions run under a decimal comma. A
    // writer that followed the locale would turn 1.7 into 1,7 and miss the golden bytes; a reader
    // that followed it would fail the comparisons below.
    const ScopedLocale german(CommaDecimalLocale, QLocale(QLocale::German, QLocale::Germany));
    auto record = FullRecord(QStringLiteral("full.kxf"));
    record->Saveable().SaveToXMLNoOverwriteCheck();
    EXPECT_EQ(
        FileBytes(folder.File(QStringLiteral("full.kxf"))), ReadFixture(QStringLiteral("record/full.kxf")));

    TSpirometryRecordContainer read;
    read.Editable().SetFilename(folder.File(QStringLiteral("full.kxf")));
    read.Editable().ReadFromKXF(&messages);
    EXPECT_TRUE(read.Locked().Timeline().Equal(record->Locked().Timeline()));
    EXPECT_TRUE(read.Locked().Demographic().EqualTo(record->Locked().Demographic()));
}

TEST_F(SpirometryRecordKXFTest, FullFixtureReadsEveryElementAndWritesItBackUnchanged)
{
    const QString path =
        folder.Write(QStringLiteral("full.kxf"), ReadFixture(QStringLiteral("record/full.kxf")));
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(path);
    record.Editable().ReadFromKXF(&messages);
    EXPECT_TRUE(messages.Messages().empty()) << messages.Texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(record.Locked().Modified());
    EXPECT_FALSE(record.Locked().CheckOverwrite());
    EXPECT_FALSE(record.Locked().IsReadOnly());

    // What was written: the full record less its deleted comment and opinion.
    auto expected = FullRecord(QStringLiteral("full.kxf"));
    const TSpirometryRecordReadOnly& locked = record.Locked();
    EXPECT_TRUE(locked.Demographic().EqualTo(expected->Locked().Demographic()));
    EXPECT_TRUE(locked.Timeline().Equal(expected->Locked().Timeline()));
    // The two sides use different accessors on purpose. Comments() on the filled record leaves out
    // the deleted entry, while AllComments() on the record just read would show it if the file
    // still contained it. Equality therefore also proves that deleted entries never reached the
    // file. The opinions work the same way.
    EXPECT_TRUE(locked.AllComments().Equal(expected->Locked().Comments()));
    EXPECT_TRUE(locked.AllOpinions().Equal(expected->Locked().Opinions()));
    // Literal values back up the comparisons above, which would also hold if the filled record and
    // the fixture were wrong in the same way. The comment text checks that the carriage return
    // survives, as XML parsers reduce a plain CR LF to LF.
    EXPECT_EQ(locked.Demographic().FirstName(), QStringLiteral("Zoë"));
    EXPECT_EQ(locked.AllComments().getCommentReadOnly(0).Comment(), QStringLiteral("Cold\r\nsecond line"));
    EXPECT_EQ(locked.Timeline().Count(), 9);
    EXPECT_EQ(locked.Timeline().getReadingReadOnly(1).Blows().Count(), 2);
    EXPECT_EQ(locked.Demographic().Interpretation().WorkExposures().Count(), 2);

    // Write, read and write again: the same bytes each time.
    const QString again = folder.File(QStringLiteral("again.kxf"));
    // Changing the name redirects the next save, so the record read from full.kxf is written to a
    // second file and the first stays as it was.
    record.Editable().SetFilename(again);
    record.Saveable().SaveToXMLNoOverwriteCheck();
    EXPECT_EQ(FileBytes(again), ReadFixture(QStringLiteral("record/full.kxf")));
    TSpirometryRecordContainer second;
    second.Editable().SetFilename(again);
    second.Editable().ReadFromKXF(&messages);
    second.Editable().SetFilename(folder.File(QStringLiteral("third.kxf")));
    second.Saveable().SaveToXMLNoOverwriteCheck();
    EXPECT_EQ(FileBytes(folder.File(QStringLiteral("third.kxf"))), FileBytes(again));
}

// ---------------------------------------------------------------- variants

TEST_F(SpirometryRecordKXFTest, DocumentVariants)
{
    const QString version2 = QStringLiteral("<version>2</version>");
    // Each row gives a document, the messages expected in order, the read-only flag and the number
    // of timeline items. The root name is not checked. A missing version is reported but the items
    // are still read, and version 3 gives both items plus the read-only flag. Without the record
    // or demographic node there is a message and no items, but no exception.
    const struct
    {
        QString document;
        QStringList messages;
        bool readOnly;
        int items;
    } cases[] = {
        {SmallDocument(QStringLiteral("serialspirometryrecords"), version2), {}, false, 2},
        {SmallDocument(QStringLiteral("otherroot"), version2), {}, false, 2},
        {SmallDocument(QStringLiteral("serialspirometryrecords"), QString()),
            {"Invalid XML: version node missing."}, false, 2},
        {SmallDocument(QStringLiteral("serialspirometryrecords"), QStringLiteral("<version>3</version>")),
            {NewerVersionMessage()}, true, 2},
        {QStringLiteral("<serialspirometryrecords><other/></serialspirometryrecords>"),
            {"Invalid XML: serialspirometryrecord node missing."}, false, 0},
        {QStringLiteral(
             "<a><serialspirometryrecord><version>2</version><timeline/></serialspirometryrecord></a>"),
            {"Invalid XML: demographic node missing."}, false, 0},
    };
    for (const auto& c : cases) {
        // A recorder of its own for each case; the fixture's shared one would still hold the texts
        // of earlier rows and break the exact comparison.
        TRecordingUserMessages recorder;
        TSpirometryRecordContainer record;
        // The result is false even for version 3, because the last argument does not ask for an
        // editable record. It turns true only when a read-only flag was actually lifted, as the
        // forced-editable test shows.
        EXPECT_FALSE(record.Editable().ReadFromKXFString(c.document, &recorder, false));
        EXPECT_EQ(recorder.Texts(), c.messages) << c.document.toStdString();
        EXPECT_EQ(record.Locked().IsReadOnly(), c.readOnly) << c.document.toStdString();
        EXPECT_EQ(record.Locked().Timeline().Count(), c.items) << c.document.toStdString();
        for (const RecordedUserMessage& m : recorder.Messages())
            EXPECT_TRUE(m.caption.isEmpty() && m.url.isEmpty());
    }
}

// A value that ends the reading is named, with its file and element, just
// before the caller shows the error itself; a file that is no XML names the file.
TEST_F(SpirometryRecordKXFTest, FailedReadNamesTheFileAndTheElement)
{
    const QString colour =
        folder.Write(QStringLiteral("c.kxf"), ReadFixture(QStringLiteral("record/bad-colour.kxf")));
    // The root element is never closed, so parsing fails before any element of the record can be
    // named. That is why the expected text for this file stops after the path.
    const QString noXml = folder.Write(QStringLiteral("n.kxf"), "<serialspirometryrecords>");
    const struct
    {
        QString path;
        // Left empty where the wording of the error is not compared, as for the parser's own
        // message. For the colour, 99999999999 is far above 2147483647, the largest 32-bit signed
        // integer, so the conversion fails.
        QString raised;
        QString where;
    } cases[] = {
        {colour, QStringLiteral("EConvertError: '99999999999' is not a valid integer value"),
            QStringLiteral(
                "Error in %1 at element serialspirometryrecords/serialspirometryrecord/demographic/"
                "interpretation/workexposures/workexposure/colour:")
                .arg(QDir::toNativeSeparators(colour))},
        {noXml, QString(), QStringLiteral("Error in %1:").arg(QDir::toNativeSeparators(noXml))},
    };
    for (const auto& c : cases) {
        TRecordingUserMessages recorder;
        TSpirometryRecordContainer record;
        record.Editable().SetFilename(c.path);
        const QString raised = ErrorOf([&] { record.Editable().ReadFromKXF(&recorder); });
        if (!c.raised.isEmpty()) {
            EXPECT_EQ(raised, c.raised);
        }
        EXPECT_FALSE(raised.isEmpty());
        EXPECT_EQ(recorder.Texts(), QStringList({c.where}));
    }
}

TEST_F(SpirometryRecordKXFTest, NewerVersionReadsInFullButRefusesEditing)
{
    const QString path = folder.Write(QStringLiteral("v3.kxf"),
        SmallDocument(QStringLiteral("serialspirometryrecords"), QStringLiteral("<version>3</version>"))
            .toUtf8());
    TSpirometryRecordContainer record;
    record.Editable().SetFilename(path);
    // The read-only flag is set by this call, as a result of the version in the file. Editable()
    // is used before that point, whereas GetEditable() and GetSaveable() are asked afterwards and
    // must both refuse.
    record.Editable().ReadFromKXF(&messages);
    EXPECT_EQ(messages.Texts(), QStringList({NewerVersionMessage()}));
    // The patient and the comment come after the version element in the document, so finding them
    // shows that reading went on past the newer version number.
    EXPECT_EQ(record.Locked().Demographic().ID(), QStringLiteral("H9"));
    EXPECT_EQ(record.Locked().Comments().Count(), 1);
    EXPECT_EQ(ErrorOf([&] { record.GetEditable(); }), QStringLiteral("Exception: This record is read only."));
    EXPECT_EQ(
        ErrorOf([&] { record.GetSaveable(); }), QStringLiteral("Exception: This record cannot be saved."));
}

TEST_F(SpirometryRecordKXFTest, ForcedEditableReportsTheFormerReadOnlyFlag)
{
    const QByteArray v3 =
        SmallDocument(QStringLiteral("serialspirometryrecords"), QStringLiteral("<version>3</version>"))
            .toUtf8();
    TSpirometryRecordContainer record;
    QBuffer buffer;
    // Must come before open(), as QBuffer ignores setData() once it is open.
    buffer.setData(v3);
    buffer.open(QIODevice::ReadOnly);
    // With the last argument true the record ends up editable, and the return value is the only
    // trace of the flag that version 3 would have set. A caller needs it to know that saving may
    // drop information.
    EXPECT_TRUE(record.Editable().ReadFromKXFStream(buffer, &messages, true));
    EXPECT_FALSE(record.Locked().IsReadOnly());

    TSpirometryRecordContainer plain;
    // Version 2 sets no read-only flag, so there is nothing to lift and the result is false
    // although editing was forced.
    EXPECT_FALSE(plain.Editable().ReadFromKXFString(
        SmallDocument(QStringLiteral("serialspirometryrecords"), QStringLiteral("<version>2</version>")),
        &messages, true));
    EXPECT_FALSE(plain.Locked().IsReadOnly());
}

TEST_F(SpirometryRecordKXFTest, TextDocumentsKeepEveryCharacter)
{
    // Characters outside any 8-bit code page, and one that Windows-1252 has.
    TSpirometryRecordContainer record;
    // The declaration inside the text says UTF-8, yet the document arrives as a QString. A detour
    // through an 8-bit code page would lose at least the last character of the name.
    record.Editable().ReadFromKXFString(
        SmallDocument(QStringLiteral("serialspirometryrecords"), QStringLiteral("<version>2</version>"),
            QStringLiteral("Zoë Łucja 王")),
        &messages, false);
    EXPECT_EQ(record.Locked().Demographic().FirstName(), QStringLiteral("Zoë Łucja 王"));
    EXPECT_TRUE(messages.Messages().empty());
}

TEST_F(SpirometryRecordKXFTest, DeletedCommentsAndAnEmptyTimelineAreNotWritten)
{
    const QString path = folder.File(QStringLiteral("small.kxf"));
    {
        TSpirometryRecordContainer record;
        TSpirometryRecord& editable = record.Editable();
        editable.AddComment(EncodeDate(2021, 5, 1), EncodeDate(2021, 5, 2), QStringLiteral("u"),
            QStringLiteral("kept"), false);
        editable.AddComment(EncodeDate(2021, 5, 3), EncodeDate(2021, 5, 4), QStringLiteral("u"),
            QStringLiteral("gone"), false);
        // Index 1 is the second comment added, the one with the text "gone". It stays in the
        // record with its deleted mark, and leaving it out is up to the save.
        editable.AllComments().getComment(1)->EditableItem().SetDeleted(true);
        editable.SetFilename(path);
        record.Saveable().SaveToXMLNoOverwriteCheck();
    }
    const QByteArray bytes = FileBytes(path);
    // The closing bracket in the pattern keeps the enclosing comments element out of the count.
    // One kept comment gives 2; had the deleted one been written too, it would be 4.
    EXPECT_EQ(bytes.count("<comment>"), 2); // the element and its text child
    EXPECT_FALSE(bytes.contains("gone"));
    // Searched without the closing bracket so that an empty element such as <timeline/> would be
    // found as well.
    EXPECT_FALSE(bytes.contains("<timeline"));
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    TSpirometryRecordContainer read;
    read.Editable().SetFilename(path);
    read.Editable().ReadFromKXF(&messages);
    ASSERT_EQ(read.Locked().AllComments().Count(), 1);
    EXPECT_EQ(read.Locked().AllComments().getCommentReadOnly(0).Comment(), QStringLiteral("kept"));
    EXPECT_EQ(read.Locked().Timeline().Count(), 0);
}

TEST_F(SpirometryRecordKXFTest, AgeIsFixedAfterReadingExceptForAnEmptyTimeline)
{
    // The stored age of 7 contradicts the birth date on purpose, so the result tells where the age
    // came from. With one item dated 3 May 2021, a day short of the 41st birthday, it is worked
    // out as 40, not rounded up to 41. Without items there is no date to reckon from and the
    // stored 7 remains.
    const QString withItems = folder.Write(QStringLiteral("a.kxf"),
        QByteArray(
            "<r><serialspirometryrecord><version>2</version><demographic><dob>1980-05-04</dob><age>7</age>"
            "</demographic><timeline><wakeup><datetime>2021-05-03T06:30:00.000Z</datetime></wakeup>"
            "</timeline></serialspirometryrecord></r>"));
    const QString empty = folder.Write(QStringLiteral("b.kxf"),
        QByteArray(
            "<r><serialspirometryrecord><version>2</version><demographic><dob>1980-05-04</dob><age>7</age>"
            "</demographic></serialspirometryrecord></r>"));
    // 4 May 1980 to 3 May 2021: 14974 days, 40.997 years.
    const struct
    {
        QString path;
        int age;
    } cases[] = {{withItems, 40}, {empty, 7}};
    for (const auto& c : cases) {
        TSpirometryRecordContainer record;
        record.Editable().SetFilename(c.path);
        record.Editable().ReadFromKXF(&messages);
        EXPECT_EQ(record.Locked().Demographic().Age(), c.age) << c.path.toStdString();
    }
}

// ---------------------------------------------------------------- failed saves

namespace {

// Makes every file write beyond limit bytes fail (as a full disk would) for
// the life of the object.
class ScopedFileSizeLimit
{
public:
    // The limit applies to the whole process, so an object of this class should live only as long
    // as the save under test.
    explicit ScopedFileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &FOld);
        // Has to happen before the limit is lowered: the default action of SIGXFSZ ends the
        // process, whereas with the signal ignored the write merely returns an error.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from a copy keeps the hard limit unchanged. Only the soft limit drops, which an
        // ordinary user may raise again in the destructor.
        rlimit lowered = FOld;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~ScopedFileSizeLimit()
    {
        // The limit is restored first, so that the signal is still ignored for as long as writes
        // can exceed it.
        setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace

TEST_F(SpirometryRecordKXFTest, FailedSaveKeepsThePreviousFileAndTheModifiedFlag)
{
    auto record = FullRecord(QStringLiteral("full.kxf"));
    record->Saveable().SaveToXMLNoOverwriteCheck();
    const QByteArray before = FileBytes(record->Locked().Filename());
    // Guards the comparison at the end, which would otherwise pass on two empty arrays if the
    // first save had produced nothing.
    ASSERT_FALSE(before.isEmpty());
    record->Editable().AddComment(0, 0, QStringLiteral("u"), QString(4096, QLatin1Char('x')), false);
    ASSERT_TRUE(record->Locked().Modified());
    {
        // The previous content fits this limit exactly, but the new one carries 4096 more
        // characters of comment and cannot. The inner block lifts the limit again before the file
        // is inspected.
        ScopedFileSizeLimit full(static_cast<rlim_t>(before.size()));
        EXPECT_TRUE(ErrorOf([&] {
            record->Saveable().SaveToXMLNoOverwriteCheck();
        }).startsWith(QStringLiteral("EInOutError: Cannot create file")));
    }
    EXPECT_EQ(FileBytes(record->Locked().Filename()), before);
    EXPECT_TRUE(record->Locked().Modified());
}

TEST_F(SpirometryRecordKXFTest, SavingIntoAReadOnlyFolderKeepsThePreviousFile)
{
    // Root may write to a folder whatever its permission bits say, so the save would succeed and
    // the test would fail for no good reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    auto record = FullRecord(QStringLiteral("full.kxf"));
    record->Saveable().SaveToXMLNoOverwriteCheck();
    const QByteArray before = FileBytes(record->Locked().Filename());
    record->Editable().AddComment(0, 0, QStringLiteral("u"), QStringLiteral("new"), false);
    // Read and execute still let the old file be found and read, but no entry can be created or
    // renamed in the folder. The save must fail because it needs a temporary file next to the
    // target.
    QFile::setPermissions(folder.Path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // An EXPECT, not an ASSERT, because the test has to go on to the next statement and give the
    // folder its write permission back even when this check fails.
    EXPECT_NE(ErrorOf([&] { record->Saveable().SaveToXMLNoOverwriteCheck(); }), NothingRaised);
    QFile::setPermissions(
        folder.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(FileBytes(record->Locked().Filename()), before);
    EXPECT_TRUE(record->Locked().Modified());
}

// ---------------------------------------------------------------- de-identification

TEST_F(SpirometryRecordKXFTest, RemoveIdentifiableNodes)
{
    TXmlDocument document;
    document.LoadFromString(
        QStringLiteral("<r><serialspirometryrecord><version>2</version><demographic><patientid>H1</patientid>"
                       "<patientid>H2</patientid><firstname>Ann</firstname><middlenames>M</middlenames>"
                       "<familyname>Smith</familyname><dob>1980-01-01</dob><age>41</age><height>1.7</height>"
                       "<workplace>Mill</workplace></demographic></serialspirometryrecord></r>"));
    TSpirometryRecordContainer record;
    // The record is empty, since the method works on the document passed in and not on the
    // record's own data.
    record.Locked().RemoveIdentifiableNodes(document);
    QStringList left;
    for (const TXmlNode& node :
        document.Root().FindNode("serialspirometryrecord").FindNode("demographic").Elements())
        left.append(node.Name() + QLatin1Char('=') + node.Value());
    // Names, birth date and height are gone, while age and workplace stay in their original order.
    // Of the two patientid elements only the first, H1, is removed.
    EXPECT_EQ(left, QStringList({"patientid=H2", "age=41", "workplace=Mill"}));
}

TEST_F(SpirometryRecordKXFTest, RemoveIdentifiableNodesRefusesOtherDocuments)
{
    const struct
    {
        const char* document;
        const char* raised;
    } cases[] = {
        {"<r><other/></r>", "EInvalidXML: Invalid XML: serialspirometryrecord node missing."},
        {"<r><serialspirometryrecord><version>2</version></serialspirometryrecord></r>",
            "EInvalidXML: Invalid XML: demographic node missing."},
    };
    TSpirometryRecordContainer record;
    for (const auto& c : cases) {
        TXmlDocument document;
        document.LoadFromString(QString::fromUtf8(c.document));
        // Taken from the loaded document and not from the source text, so both sides of the later
        // comparison come from the same writer and differ only if a node was changed.
        const QString before = document.SaveToString();
        // The same texts are mere messages when a record is read, but here they are raised, and
        // the document must come through the refusal unchanged.
        EXPECT_EQ(
            ErrorOf([&] { record.Locked().RemoveIdentifiableNodes(document); }), QString::fromUtf8(c.raised));
        EXPECT_EQ(document.SaveToString(), before);
    }
}

// A save killed before its rename leaves the writer's temporary file; the
// next save says so and leaves it, and only names of that form are meant.
TEST_F(SpirometryRecordKXFTest, TheNextSaveReportsATemporaryFileOfAnInterruptedSave)
{
    // The suffix is a dot and six characters after the full file name. The next two files each
    // miss one part of that pattern: .bak is too short, and the other name belongs to a different
    // record. Neither may cause a message.
    const QString leftover = folder.Write(QStringLiteral("r.kxf.Q7x2Kp"), "cut off");
    folder.Write(QStringLiteral("r.kxf.bak"), "kept by hand");
    folder.Write(QStringLiteral("other.kxf.Q7x2Kp"), "another record's");
    QStringList boxes;
    // Has to be in place before the save, which reports through this handler. It collects the
    // texts and answers OK in place of a user.
    const TScopedModelMessageHandler handler([&](const QString& text, TModelMessageButtons) {
        boxes << text;
        return TModelMessageAnswer::OK;
    });
    auto record = FullRecord(QStringLiteral("r.kxf"));
    record->Saveable().SaveToXMLNoOverwriteCheck();
    EXPECT_EQ(boxes,
        QStringList({QStringLiteral("A temporary file of an interrupted save of %1 is still there: %2")
                         .arg(QDir::toNativeSeparators(folder.File(QStringLiteral("r.kxf"))),
                             QDir::toNativeSeparators(leftover))}));
    EXPECT_EQ(FileBytes(leftover), "cut off");
    // Also shows that the successful save left no temporary file of its own. QDir sorts by name
    // without regard to case by default, which puts bak before Q7x2Kp.
    EXPECT_EQ(QDir(folder.File(QString())).entryList({QStringLiteral("r.kxf*")}, QDir::Files),
        QStringList({"r.kxf", "r.kxf.bak", "r.kxf.Q7x2Kp"}));
}
