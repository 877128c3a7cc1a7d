// The routines that open, check, create and merge the personal-details file,
// with their messages, and the safety of every rewrite.

#include "foundation/core/FileSizeSignal.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/MessageAndUrlService.h"
#include "server/PersonalDetailsFiles.h"
#include "tests/server/PersonalDetailsFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QLockFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QString FailureCaption = QStringLiteral("Cannot save record");
const QString FailureText = QStringLiteral("The anonymous parts of the record have been saved to the Tarvo "
                                           "Server successfully but the patient details could not be saved");

// Wraps the given elements in a complete file, closing tag and final newline included. The content
// goes in as it stands, without escaping, so it has to be well-formed XML itself; the NotXml case
// below needs a broken file and therefore writes its bytes directly.
QByteArray Kpd(const QByteArray& rootContent)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<personaldetails>" + rootContent
        + "</personaldetails>\n";
}

// Fills just the two ids, the first name and the workplace. The first name holds a non-ASCII
// letter, so a test that reads it back also finds out whether the encoding survives the file.
TInternetPersonalDetails Identity(int32_t patient, int32_t record, const QString& workplace = QString())
{
    TInternetPersonalDetails details;
    details.InternetPatientId = patient;
    details.InternetRecordId = record;
    details.FirstName = QStringLiteral("Zo\u00EB");
    details.workplace = workplace;
    return details;
}

// Hands the merge a caption and text for its failure message. They are used when the lock is
// taken, with the reason appended; a write that breaks off is expected under a different caption.
bool Save(PersonalDetailsFixture& f, const TInternetPersonalDetails& details)
{
    return SavePersonalDetailsToFile(details, f.KpdFile, &f.Messages, FailureText, FailureCaption);
}

struct RoutineCase
{
    // Becomes part of the test's name. The test body also compares it to pick out the one merge
    // that succeeds, so renaming that case means changing both places.
    const char* name;
    // The file's content; none for a missing file.
    std::optional<QByteArray> content;
    // Gets a fixture whose file is already in place and returns the routine's result, reduced to
    // success or failure.
    std::function<bool(PersonalDetailsFixture&)> run;
    bool answer;
    // Empty when no message is expected; "%1" stands for the file name.
    QString caption;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failing case would be shown as raw bytes.
void PrintTo(const RoutineCase& c, std::ostream* os)
{
    *os << c.name;
}

class PersonalDetailsRoutineMessages : public ::testing::TestWithParam<RoutineCase>
{ };

// Reduces the result to whether a document came back; its content is not looked at.
bool Opens(PersonalDetailsFixture& f)
{
    return OpenPersonalDetailsXml(f.KpdFile, &f.Messages) != nullptr;
}

// Versions 1 and 2 open silently, 3 asks for an upgrade, and a missing version or the word "two"
// counts as corruption. A missing file gets opposite answers: the existence routine reports it,
// the check accepts it without a message. In NotXml the text is 37 bytes long, so offset 36 in the
// expected message is its last byte.
const RoutineCase RoutineCases[] = {
    {"MissingFile", std::nullopt, [](auto& f) { return PersonalDetailsFileExists(f.KpdFile, &f.Messages); },
        false, QStringLiteral("Cannot find the patient details file"),
        QStringLiteral(
            "Cannot find the patient details file. If this message is a surprise please set the "
            "\"Patient Details File\" from the options window (Edit - Options from the main menu). "
            "Otherwise Tarvo will create a new one next time it needs to save any patient "
            "details.\r\n\r\n%1.")},
    {"MissingFileChecksAsSound", std::nullopt,
        [](auto& f) { return CheckPersonalDetailsFile(f.KpdFile, &f.Messages); }, true, {}, {}},
    {"NoRootVersion", Kpd("<records/><patients/>"), Opens, false,
        QStringLiteral("Corrupted patient details file"),
        QStringLiteral(
            "The patient details file you are opening has been been corrupted and cannot be opened.")},
    {"VersionNotANumber", Kpd("<version>two</version>"), Opens, false,
        QStringLiteral("Corrupted patient details file"),
        QStringLiteral(
            "The patient details file you are opening has been been corrupted and cannot be opened.")},
    {"Version3", Kpd("<version>3</version>"), Opens, false, QStringLiteral("Please upgrade Tarvo"),
        QStringLiteral(
            "The patient details file you are opening has been created with a newer version of Tarvo "
            "than this one. Please upgrade your version of Tarvo. Sorry for the inconvenience.")},
    {"Version1", Kpd("<version>1</version>"), Opens, true, {}, {}},
    {"Version2", Kpd("<version>2</version>"), Opens, true, {}, {}},
    {"NotXml", QByteArray("<personaldetails><version>2</version>"), Opens, false,
        QStringLiteral("Could not open the patient details"),
        QStringLiteral(
            "Error opening patient details file: %1. Message returned: Invalid XML: Start-end tags "
            "mismatch at offset 36")},
    {"RecordNotInFile", Kpd("<version>2</version>"),
        [](auto& f) {
            // The file itself is acceptable, being version 2, but holds no records, so the failure
            // concerns the record and not the file.
            TInternetPersonalDetails details = Identity(5, 6);
            return LoadOnePersonalDetails(details, &f.Messages);
        },
        false, QStringLiteral("Could not open the patien details"),
        QStringLiteral(
            "Problem reading from the patient details file. Message returned: This record does not "
            "exist in the patient details file.")},
    {"Tampered", std::nullopt,
        [](auto& f) {
            // Negated because the routine returns true when it finds tampering, while the table's
            // answer means success.
            return !PersonalDetailsTampered(Identity(5, 6), QStringLiteral("Failed to open record"),
                QStringLiteral("http://help"), &f.Messages);
        },
        false, QStringLiteral("Failed to open record"),
        QStringLiteral("The patient details file has been tampered with. Tarvo will not open the record for "
                       "security reasons")},
    {"MergeCreatesTheFile", std::nullopt, [](auto& f) { return Save(f, Identity(5, 6)); }, true,
        QStringLiteral("New patient details file created"),
        QStringLiteral("Tarvo has now created a new patient details file.\r\n\r\n%1.")},
    {"MergeIntoAnInvalidFileWritesNothing", Kpd("<version>3</version>"),
        [](auto& f) { return Save(f, Identity(5, 6)); }, false, QStringLiteral("Please upgrade Tarvo"),
        QStringLiteral(
            "The patient details file you are opening has been created with a newer version of Tarvo "
            "than this one. Please upgrade your version of Tarvo. Sorry for the inconvenience.")},
};

} // namespace

TEST_P(PersonalDetailsRoutineMessages, AnswersAndTellsExactly)
{
    const RoutineCase& c = GetParam();
    PersonalDetailsFixture f;
    // Without content nothing is written, so the routine meets a missing file, which is not the
    // same as an empty one.
    if (c.content)
        f.Folder.Write(QStringLiteral("patients.kpd"), *c.content);
    const QByteArray before = PersonalDetailsFixture::Bytes(f.KpdFile);

    EXPECT_EQ(c.run(f), c.answer);

    // An empty caption doubles as the sign that the routine must stay silent.
    if (c.caption.isEmpty()) {
        EXPECT_TRUE(f.Messages.Messages().empty()) << f.Messages.Texts().join(u'\n').toStdString();
    } else {
        // ASSERT rather than EXPECT, because the lines below index the first message and must not
        // run on an empty list.
        ASSERT_EQ(f.Messages.Messages().size(), 1U) << f.Messages.Texts().join(u'\n').toStdString();
        EXPECT_EQ(f.Messages.Messages()[0].caption, c.caption);
        QString text = c.text;
        // The messages show the path with the platform's separators. Texts without "%1" pass
        // through replace unchanged.
        text.replace(QStringLiteral("%1"), QDir::toNativeSeparators(f.KpdFile));
        EXPECT_EQ(f.Messages.Messages()[0].messagetext.toStdString(), text.toStdString());
    }
    // Only a merge that succeeds changes the file; the hourglass is always back.
    if (std::string(c.name) != "MergeCreatesTheFile") {
        EXPECT_EQ(PersonalDetailsFixture::Bytes(f.KpdFile), before);
    }
    // Qt returns null here when no override cursor is set, so a routine that leaves by an early
    // failure without restoring it is noticed.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique.
INSTANTIATE_TEST_SUITE_P(Routines, PersonalDetailsRoutineMessages, ::testing::ValuesIn(RoutineCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PersonalDetailsRoutines, NewFileIsCreatedOnlyWhenTheUserSaysOK)
{
    PersonalDetailsFixture f;
    for (const bool ok : {false, true}) {
        // Declared before the handler, which captures it by reference, so that it outlives the
        // handler. A fresh list for each answer lets the comparison below show that exactly one
        // question was asked.
        QStringList asked;
        const TScopedServerMessageAndUrlQuestionHandler answer(
            [&](const QString& caption, const QString& text, const QString&) {
                asked << caption << text;
                return ok;
            });
        EXPECT_EQ(ConfirmNewPersonalDetailsFile(f.KpdFile), ok);
        EXPECT_EQ(asked,
            QStringList({QStringLiteral("Create a new patient details file?"),
                QStringLiteral("Would you like Tarvo to create a new patient details file?\r\n\r\n")
                    + QDir::toNativeSeparators(f.KpdFile) + u'.'}));
        // Holds for both answers: the routine asks and reports the choice, and making the file is
        // left to a later save.
        EXPECT_FALSE(QFile::exists(f.KpdFile));
    }
}

TEST(PersonalDetailsRoutines, MergeAddsToTheFileAndAShorterOneLeavesNoTrailingBytes)
{
    PersonalDetailsFixture f;
    // The long workplace makes this record take up more than 2000 bytes, so replacing it later
    // shrinks the file clearly.
    ASSERT_TRUE(Save(f, Identity(5, 6, QString(2000, u'w'))));
    ASSERT_TRUE(Save(f, Identity(7, 8)));
    const QByteArray longer = PersonalDetailsFixture::Bytes(f.KpdFile);

    // The same ids as the first save, so this replaces that record instead of adding a third.
    ASSERT_TRUE(Save(f, Identity(5, 6, QStringLiteral("Mill"))));
    const QByteArray shorter = PersonalDetailsFixture::Bytes(f.KpdFile);
    // The workplace goes from 2000 letters to 4, a drop of 1996 bytes; 1900 leaves some slack.
    // This is the check that catches an overwrite without truncation, since the old tail would
    // also end in the closing tag.
    EXPECT_LT(shorter.size(), longer.size() - 1900);
    EXPECT_TRUE(shorter.endsWith("</personaldetails>\n"));
    EXPECT_EQ(shorter.count("<personaldetails>"), 1);

    const auto list = LoadPersonalDetailsRecords(&f.Messages);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Count(), 2);
    // The replaced record keeps its place ahead of the one added after it.
    EXPECT_EQ(list->getByIndex(0)->workplace, QStringLiteral("Mill"));
    EXPECT_EQ(list->getByIndex(0)->FirstName, QStringLiteral("Zo\u00EB"));
    EXPECT_EQ(list->getByIndex(1)->InternetRecordId, 8);
    // One "new file" message, from the first merge; no lock file stays behind.
    EXPECT_EQ(f.Messages.Messages().size(), 1U);
    EXPECT_FALSE(QFile::exists(f.KpdFile + QStringLiteral(".lock")));
}

TEST(PersonalDetailsRoutines, SecondHolderOfTheLockGetsTheOpenFailureAndNothingIsWritten)
{
    PersonalDetailsFixture f;
    f.UseFixture(QStringLiteral("server/kpd/patients.kpd"));
    const QByteArray before = PersonalDetailsFixture::Bytes(f.KpdFile);
    // Must be the very name the merge uses for its lock, or the two would not compete.
    QLockFile other(f.KpdFile + QStringLiteral(".lock"));
    // A time-out of 0 means one attempt without waiting. The lock is held until the object goes
    // out of scope.
    ASSERT_TRUE(other.tryLock(0));

    EXPECT_FALSE(Save(f, Identity(5, 6)));
    ASSERT_EQ(f.Messages.Messages().size(), 1U);
    EXPECT_EQ(f.Messages.Messages()[0].caption, FailureCaption);
    EXPECT_EQ(f.Messages.Messages()[0].messagetext,
        FailureText + QStringLiteral(". Message returned: the file is in use by another Tarvo"));
    EXPECT_EQ(PersonalDetailsFixture::Bytes(f.KpdFile), before);
}

namespace {

// Merges an identity too large for the process's file-size limit into the
// fixture file; true when the merge failed with "File too large" and the
// old file is byte-identical, with nothing left beside it.
bool MergeBeyondTheLimitKeepsTheOldFile()
{
    PersonalDetailsFixture f;
    f.UseFixture(QStringLiteral("server/kpd/patients.kpd"));
    const QByteArray before = PersonalDetailsFixture::Bytes(f.KpdFile);

    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The old file plus 1024 bytes still fits, but the 8192-letter
    // workplace below does not, so the write breaks off part of the way through.
    limit.rlim_cur = static_cast<rlim_t>(before.size() + 1024);
    setrlimit(RLIMIT_FSIZE, &limit);

    const bool saved = Save(f, Identity(57, 106, QString(8192, u'w')));
    const QString text = f.Messages.Messages().empty() ? QString() : f.Messages.Messages()[0].messagetext;
    // The death test matches its pattern against the child's standard error, so the message has to
    // be printed there.
    std::fprintf(stderr, "%s\n", qPrintable(text));
    // Hidden files are listed too, so a leftover temporary or lock file with a leading dot would
    // show up. The default sorting by name gives the order expected below.
    const QStringList left = QDir(f.Folder.Path()).entryList(QDir::Files | QDir::Hidden);
    return !saved && f.Messages.Messages().size() == 1
        && f.Messages.Messages()[0].caption == QStringLiteral("Could not save the patient details")
        && text.startsWith(QStringLiteral("Unexpected Error: "))
        && PersonalDetailsFixture::Bytes(f.KpdFile) == before
        && left == QStringList({QStringLiteral("patients.kpd"), QStringLiteral("settings.ini")});
}

} // namespace

TEST(PersonalDetailsRoutines, MergeThatFailsHalfWayLeavesTheOldFileByteIdentical)
{
    // In this style the child starts the test program afresh and runs up to the death test,
    // instead of carrying on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The file-size limit applies to a whole process, so it is lowered in a child and the other
    // tests keep theirs. Exceeding it normally kills the process with a signal; with the signal
    // ignored the write fails with "File too large" and the merge can report it.
    EXPECT_EXIT(
        {
            IgnoreFileSizeSignal();
            _exit(MergeBeyondTheLimitKeepsTheOldFile() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "File too large");
}
