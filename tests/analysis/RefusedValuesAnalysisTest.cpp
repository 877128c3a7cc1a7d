// Records whose readers refused a value (a reading value out of range, a
// custom value without its timeline) analyse without a calculation error.

#include "analysis/CalculateTarvo2bScore.h"
#include "record/SpirometryRecord.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingUserMessages.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

// A separate record, folder and analysis for each fixture keeps one file's refusals from touching
// the next.
TEST(RefusedValuesAnalysis, RecordsReadWithRefusedValuesAnalyse)
{
    for (const char* fixture : {"record/refused-values.kxf", "record/missing-timeline.kxf", "kdf/NEG.KDF"}) {
        const QString name = QString::fromLatin1(fixture);
        TempFolder folder;
        TSpirometryRecordContainer record;
        // The reader needs a file on disk, so the fixture is copied under the part of its name
        // after the first slash, such as NEG.KDF.
        record.Editable().SetFilename(folder.Write(name.section(u'/', 1), ReadFixture(name)));
        TRecordingUserMessages read;
        if (name.endsWith(QLatin1String(".kxf")))
            record.Editable().ReadFromKXF(&read);
        else
            record.Editable().ReadFromKDF(&read);
        // Without a message from the reader, nothing was refused and the checks below would prove
        // nothing about refused values.
        EXPECT_FALSE(read.Texts().isEmpty()) << fixture;

        TCalculateTarvo2bScore analysis;
        analysis.Interpreter().setInterpretation(
            record.Locked().Demographic().Interpretation(), record.Locked());
        // The analysis gets its own recorder, since the reader's has messages by now and this one
        // must stay empty.
        TRecordingUserMessages messages;
        analysis.Calculate(record.Locked(), &messages);
        EXPECT_TRUE(messages.Texts().isEmpty())
            << fixture << ": " << messages.Texts().join(u'|').toStdString();
        EXPECT_TRUE(analysis.DataValid()) << fixture;
    }
}
