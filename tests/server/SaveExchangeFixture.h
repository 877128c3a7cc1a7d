#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/ServerConnectionMessage.h"
#include "record/SpirometryRecord.h"
#include "server/RecordRequests.h"
#include "tests/server/RequestFixture.h"

#include <QFile>

#include <gtest/gtest.h>

// A save of a server record through the call engine, for exchanges that go
// wrong on the way: the record, the server's answer, and the outcome of a
// save that got no reply.

inline const QString SaveOperation = QStringLiteral("SaveSerialSpirometryRecordUnEncrypted");

// The server stored record 57 of patient 318.
inline FakeReply StoredAsRecord57()
{
    return FakeReply::Values({"Result", "messageforuser", "replacedrecordid", "replacedinternetpatientid"},
        {FakeValue::Bool(true), Says({}), FakeValue::Int(57), FakeValue::Int(318)});
}

// Server record 57 of patient 318, with one reading, marked modified.
inline std::unique_ptr<TSpirometryRecordContainer> ServerRecord57()
{
    auto container = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& record = container->Editable();
    record.Demographic().SetID(QStringLiteral("A123"));
    record.Demographic().SetInternetRecordID(57);
    record.Demographic().SetInternetPatientID(318);
    record.Demographic().SetInInternetDatabase(true);
    record.AddReading(EncodeDateTime(2024, 3, 1, 7, 0, 0, 0), {410}, {ortPEF});
    record.SetModified(true);
    return container;
}

inline bool SaveWithLocalBackup(RequestFixture& f, TSpirometryRecordContainer& record)
{
    return f.Run(std::make_shared<TCallSaveSpirometryRecordWithLocalBackup>(record));
}

// The save failed as one without a reply does: the text (by default the
// cannot-communicate text) under the save's caption, and the record kept in
// its local backup.
inline void ExpectSaveFailedWithoutReply(const RequestFixture& f, const TSpirometryRecordContainer& record,
    const QString& text = CannotCommunicateWithServerMessage())
{
    ASSERT_FALSE(f.Messages().empty());
    EXPECT_EQ(f.Messages()[0].caption, QStringLiteral("Failed to save record"));
    EXPECT_EQ(f.Messages()[0].messagetext, text);
    EXPECT_TRUE(QFile::exists(f.BackupFile(57)));
    EXPECT_EQ(record.Locked().Demographic().InternetRecordID(), 57);
}
