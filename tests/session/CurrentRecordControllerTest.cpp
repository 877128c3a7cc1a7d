/*
 * Exercises the choice of the current record as records open and close, and the save questions
 * asked before all of them close. Records are opened through the inherited fixture, while the
 * tested object, records, reads them, moves the current one and reports to TViewSpy. The spy's
 * counters and its preset answer are the state shared between a test and the object under test. A
 * closed record is followed by CheckCurrentRecord before the new current record is read.
 */
#include "session/CurrentRecordController.h"

#include "session/RecordSaving.h"

#include "tests/session/OpenRecordsFixture.h"

#include <gtest/gtest.h>

namespace {

// A view that counts the changes it hears of and answers the save question as told.
class TViewSpy : public ICurrentRecordView
{
public:
    void CurrentRecordChanged() override { ++Changes; }
    bool SaveRecordsBeforeClosing() override
    {
        ++Questions;
        return SaveAnswer;
    }

    int Changes = 0;
    int Questions = 0;
    bool SaveAnswer = false;
};

class CurrentRecordControllerTest : public OpenRecordsTest
{
protected:
    // Opens records a, b and c (in this order among all open records).
    void OpenThree()
    {
        for (const char* name : {"a", "b", "c"}) {
            TRecordSpec plan;
            plan.file = QStringLiteral("/r/") + QString::fromLatin1(name) + QStringLiteral(".kxf");
            plan.familyName = QString::fromLatin1(name);
            plan.id = QString::fromLatin1(name);
            Open(plan);
        }
    }
    QString CurrentFile() const
    {
        return records.GetCurrentRecord() ? records.GetCurrentRecord()->Locked().Filename() : QString();
    }
    // Closes the record of the file stub as the registry's clients hear of it.
    void Close(const QString& stub)
    {
        controller.CloseRecord(*records.GetRecord(stub));
        records.CheckCurrentRecord();
    }

    // Has to be declared ahead of records, which is constructed from it; members are destroyed in
    // reverse, so the view also goes last.
    TViewSpy view;
    TCurrentRecordController records{view};
};

TEST_F(CurrentRecordControllerTest, AClosedCurrentRecordGivesWayToTheRecordInItsPlaceElseToTheLast)
{
    OpenThree();
    ASSERT_EQ(records.getNumRecords(), 3);
    records.CheckCurrentRecord();
    EXPECT_EQ(CurrentFile(), QStringLiteral("/r/a.kxf"));

    // Index 1 is b. Closing b moves c into index 1, so c becomes current; closing c leaves index 1
    // past the end, so the last record, a, takes over.
    records.setCurrentRecord(1);
    EXPECT_EQ(records.getCurrentRecordIndex(), 1);
    Close(QStringLiteral("b"));
    EXPECT_EQ(CurrentFile(), QStringLiteral("/r/c.kxf"));

    Close(QStringLiteral("c"));
    EXPECT_EQ(CurrentFile(), QStringLiteral("/r/a.kxf"));

    Close(QStringLiteral("a"));
    EXPECT_EQ(records.GetCurrentRecord(), nullptr);
    EXPECT_EQ(records.getCurrentRecordIndex(), -1);
    // Every current record set was told to the view: a, b, c, a.
    EXPECT_EQ(view.Changes, 4);
}

TEST_F(
    CurrentRecordControllerTest, SavingBeforeClosingAllAsksOnlyForModifiedRecordsAndKeepsThemWhenASaveFails)
{
    struct TCase
    {
        bool Modified;
        bool Answer;
        bool SaveSucceeds;
        int Questions;
        int Saves;
        bool Closes;
    };
    const TCase cases[] = {
        {false, true, true, 0, 0, true},
        {true, false, true, 1, 0, true},
        {true, true, true, 1, 1, true},
        {true, true, false, 1, 1, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Modified << c.Answer << c.SaveSucceeds);
        OpenThree();
        // Of the three open records just this one can be modified, which is why a row expects at
        // most one question and one save.
        records.GetRecord(1).Editable().SetModified(c.Modified);
        int saves = 0;
        const TScopedRecordSaveRoad road([&](TSpirometryRecordContainer& record, IProcessUserMessage*, bool) {
            ++saves;
            if (c.SaveSucceeds)
                record.Editable().SetModified(false);
            return c.SaveSucceeds;
        });
        view.Questions = 0;
        view.SaveAnswer = c.Answer;

        EXPECT_EQ(records.SaveAllAndCloseAll(), c.Closes);

        EXPECT_EQ(view.Questions, c.Questions);
        EXPECT_EQ(saves, c.Saves);
        EXPECT_EQ(records.getNumRecords(), c.Closes ? 0 : 3);
        // Empties the registry even after the row whose failed save kept all three records, so
        // that the next row again starts from none.
        controller.CloseAllNoCloseQuery();
    }
}

} // namespace
