/*
 * Tests the two ends of reading a database through libmdb: opening the file and turning the texts
 * of its columns into typed values. Both converters, TdmNIOSH and TdmSpida5, are given the same
 * unreadable files and must raise the same message, before a patient is offered for choice. The
 * value test calls JetValueFromMdbText directly, so it needs no database.
 */
#include "entry/EasyOneConverter.h"
#include "entry/JetTables.h"
#include "entry/Spida5Converter.h"
#include "foundation/core/Exceptions.h"

#include "tests/entry/ConverterFixture.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <mdbtools.h>

namespace {

// The files the converters open through libmdb: no database of this kind can
// be written here, so only files that are not databases are read.
TEST(MdbDatabase, AFileThatIsNotADatabaseRaisesNamingIt)
{
    TempFolder folder;
    const QString text = folder.Write(QStringLiteral("notes.mdb"), "Name,Date\r\nAnn Smith,01/03/2024\r\n");
    const QString empty = folder.Write(QStringLiteral("empty.mdb"), "");
    const QString missing = folder.File(QStringLiteral("gone.mdb"));
    // Shared by all the runs below. An answer is ready, so a converter that got as far as asking
    // would leave its patients in Names.
    TScriptedChoice choice{.Answer = TChosenPatients{0}};
    for (const QString& file : {text, empty, missing}) {
        const QString expected =
            QStringLiteral("Unable to open \"") + file + QStringLiteral("\" as a database");
        PlatformStringList out;
        auto messages = std::make_shared<TRecordingUserMessages>();
        try {
            TdmNIOSH().Convert(file, messages.get(), out);
            // Reached only when Convert returns normally; without it a converter that raised
            // nothing could pass.
            ADD_FAILURE() << "nothing raised for " << file.toStdString();
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), expected);
        }
        try {
            TdmSpida5().Convert(file, messages.get(), out);
            ADD_FAILURE() << "nothing raised for " << file.toStdString();
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), expected);
        }
        EXPECT_EQ(out.Count(), 0);
        EXPECT_TRUE(choice.Names.isEmpty());
    }
}

TEST(MdbDatabase, LibmdbTextsBecomeTypedValues)
{
    struct TCase
    {
        int Type;
        const char* Text;
        TJetValue Expected;
    };
    // Day 0 of a TDateTime is 30 December 1899, so that text must give a date of value 0 and not
    // an empty value. A decimal comma is read like a point: "3,25" gives 3.25. The whole-number
    // columns expect an int and the others a double, as in -42 against -8.5.
    const TCase cases[] = {
        {MDB_DATETIME, "2024-03-01 08:10:00", TJetDateTime{EncodeDateTime(2024, 3, 1, 8, 10, 0, 0)}},
        {MDB_DATETIME, "1899-12-30 00:00:00", TJetDateTime{0}},
        {MDB_DOUBLE, "-8.5", -8.5},
        {MDB_FLOAT, "3,25", 3.25},
        {MDB_NUMERIC, "12.50", 12.5},
        {MDB_LONGINT, "-42", 42 * -1},
        {MDB_INT, "7", 7},
        {MDB_BOOL, "1", true},
        {MDB_BOOL, "0", false},
        {MDB_TEXT, "Ann Smith", "Ann Smith"},
        {MDB_MEMO, "0715____1600", "0715____1600"},
        {MDB_TEXT, "", TJetValue()},
        {MDB_DOUBLE, "", TJetValue()},
    };
    for (const TCase& c : cases) {
        // Adds the text to a failure message, since the loop runs all the cases in one test.
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(JetValueFromMdbText(c.Type, c.Text), c.Expected);
    }
    // A text that does not fit its column type raises instead of giving a default: the date here
    // is day first, where the accepted ones above start with the year.
    EXPECT_THROW(JetValueFromMdbText(MDB_DATETIME, "01/03/2024"), EConvertError);
    EXPECT_THROW(JetValueFromMdbText(MDB_DOUBLE, "tall"), EConvertError);
    EXPECT_THROW(JetValueFromMdbText(MDB_BOOL, "maybe"), EConvertError);
}

} // namespace
