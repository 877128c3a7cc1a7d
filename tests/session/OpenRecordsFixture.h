#pragma once

#include "foundation/core/DateTime.h"
#include "record/OpenRecordsClient.h"
#include "record/SpirometryRecord.h"
#include "session/FileController.h"
#include "session/SessionDialogs.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <memory>

// What a record made for a test holds.
struct TRecordSpec
{
    QString file;
    QString id;
    QString firstName;
    QString familyName;
    // The record server's record, with its ids.
    bool server = false;
    int recordId = -1;
    int patientId = -1;
    // Readings at noon on the first and the last day of March 2024 given.
    int firstDay = 1;
    int lastDay = 5;
    bool inDatabase = false;
};

// A record as the plan says, not modified and with CheckOverwrite clear (as read from a file).
inline std::unique_ptr<TSpirometryRecordContainer> MakeRecord(const TRecordSpec& plan)
{
    auto record = std::make_unique<TSpirometryRecordContainer>();
    TSpirometryRecord& editable = record->Editable();
    editable.BeginUpdates();
    editable.SetFilename(plan.file);
    TDemographic& header = editable.Demographic();
    header.SetID(plan.id);
    header.SetFirstName(plan.firstName);
    header.SetFamilyName(plan.familyName);
    header.SetInInternetDatabase(plan.server);
    header.SetInternetRecordID(plan.recordId);
    header.SetInternetPatientID(plan.patientId);
    header.SetInDatabase(plan.inDatabase);
    editable.AddReading(EncodeDateTime(2024, 3, plan.firstDay, 12, 0, 0, 0), {400}, {ortPEF});
    editable.AddReading(EncodeDateTime(2024, 3, plan.lastDay, 12, 0, 0, 0), {410}, {ortPEF});
    editable.EndUpdates();
    editable.SetModified(false);
    editable.SetCheckOverwrite(false);
    return record;
}

// Opens a record as the plan says into the registry's chosen list (Dst) or the
// other (Src), followed by the registry.
inline TSpirometryRecordContainer& OpenPlannedRecord(
    TFileController& controller, const TRecordSpec& plan, bool chosen = true)
{
    std::unique_ptr<TSpirometryRecordContainer> record = MakeRecord(plan);
    TSpirometryRecordContainer& opened = *record;
    TOpenRecordList& list = chosen ? controller.DstList() : controller.SrcList();
    const QString text = record->Locked().Description();
    list.Add(text, std::move(record));
    controller.UpdateFiles();
    return opened;
}

// An open-records client that writes down every call: "open", or "one:" and the record's file.
class TOpenRecordsSpy : public TIKnowsObject, public IOpenRecordsClient
{
public:
    void OpenRecordsChanged() override { Log.append(QStringLiteral("open")); }
    void OneRecordChanged(TSpirometryRecordContainer& record) override
    {
        Log.append(QStringLiteral("one:") + record.Locked().Filename());
    }

    QStringList Log;
};

// A registry in place as the program's, with no dialogs unless a test puts some in.
class OpenRecordsTest : public ::testing::Test
{
protected:
    // What a test leaves open goes without a question.
    ~OpenRecordsTest() override { controller.CloseAllNoCloseQuery(); }

    // Opens a record into the chosen list (Dst) or the other (Src) and follows it.
    TSpirometryRecordContainer& Open(const TRecordSpec& plan, bool chosen = false)
    {
        return OpenPlannedRecord(controller, plan, chosen);
    }

    // The files of a list's records, in list order.
    static QStringList Files(const TOpenRecordList& list)
    {
        QStringList files;
        for (int i = 0; i < list.Count(); ++i)
            files.append(list.Record(i).Locked().Filename());
        return files;
    }

    TScopedSessionDialogs dialogs{TSessionDialogs{}};
    TFileController controller;
    TScopedFileController inPlace{controller};
};
