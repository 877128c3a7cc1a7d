/*
 * Opens three records in a file controller, anonymises the list and checks the headers that
 * result. Two of the records belong to one patient, with the name in different case, and must
 * share a pseudonym. Running it twice shows that numbering restarts.
 */
#include "session/Anonymising.h"

#include "foundation/core/DateTime.h"
#include "record/SpirometryReading.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"
#include "session/OpenRecordList.h"

#include "tests/session/SessionFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

const TDateTime March1st = EncodeDate(2024, 3, 1);

class AnonymisingTest : public SessionTest
{
protected:
    void OpenRecord(std::unique_ptr<TSpirometryRecordContainer> record)
    {
        // Read before the move: afterwards the pointer is empty, and argument order within one
        // call is not fixed.
        const QString text = record->Locked().Description();
        controller.DstList().Add(text, std::move(record));
        controller.UpdateFiles();
    }

    // Must stay above inPlace, which refers to it and has to be destroyed first.
    TFileController controller;
    TScopedFileController inPlace{controller};
};

TEST_F(AnonymisingTest, GivesOnePseudonymPerPatientNameCountedAfreshEachTime)
{
    OpenRecord(NewPatientRecord(QStringLiteral("Ann"), QStringLiteral("Smith"), QStringLiteral("H1")));
    OpenRecord(NewPatientRecord(
        QStringLiteral("Bob"), QStringLiteral("Jones"), QStringLiteral("H2"), March1st + 10));
    OpenRecord(NewPatientRecord(
        QStringLiteral("ANN"), QStringLiteral("SMITH"), QStringLiteral("H3"), March1st + 20));
    TOpenRecordList& list = controller.DstList();
    // The first names in the order of the records' first days (the list is in description order).
    const auto firstNames = [&] {
        // Pairs sort by date first; the records start on different days, so the names don't affect
        // the order.
        std::vector<std::pair<TDateTime, QString>> byDay;
        for (int i = 0; i < list.Count(); ++i)
            byDay.emplace_back(list.Record(i).StartDate(), list.Record(i).Locked().Demographic().FirstName());
        std::sort(byDay.begin(), byDay.end());
        QStringList names;
        for (const auto& [day, name] : byDay)
            names << name;
        return names;
    };

    Anonymise(list);
    // Ann comes first and gets 001, Bob 002, and "ANN SMITH" gets Ann's 001 again.
    const QStringList expected = {"Anom001", "Anom002", "Anom001"};
    for (int i = 0; i < list.Count(); ++i) {
        const TDemographicReadOnly& header = list.Record(i).Locked().Demographic();
        EXPECT_EQ(header.ID(), QStringLiteral("Anom"));
        EXPECT_EQ(header.Workplace(), QStringLiteral("Anom"));
        EXPECT_TRUE(header.MiddleNames().isEmpty());
        EXPECT_TRUE(header.FamilyName().isEmpty());
    }
    EXPECT_EQ(firstNames(), expected);
    // The names are now pseudonyms themselves, yet counting starts at 001 again instead of going
    // on to 003.
    Anonymise(list);
    EXPECT_EQ(firstNames(), expected);
}

} // namespace
