#pragma once

#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"
#include "session/FileController.h"
#include "session/SessionDialogs.h"
#include "tests/server/RequestFixture.h"

#include <QFile>

// A personal-details file of five server records of four patients, with the
// fake record server, a registry of open records and pop-ups recorded:
//
//   record  patient  ID      first  family  workplace  start       end
//   101     1        A123    Sam    Smith   Bakery     2024-01-01  2024-02-01
//   102     2        x12     Ann    Brown   Mill       2023-05-01  2023-06-01
//   103     3        A1234   Tom    Adams   Bakery     2022-01-01  2022-03-01
//   104     4        ABC     Sam    Zed     Dairy      2021-01-01  2021-02-01
//   105     1        A123    Sam    Smith   Bakery     2024-03-01  2024-04-01
class ServerListsFixture
{
public:
    ServerListsFixture()
    {
        TInternetPersonalDetailsList list;
        Add(list, 101, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 1, 1), EncodeDate(2024, 2, 1));
        Add(list, 102, 2, "x12", "Ann", "Brown", "Mill", EncodeDate(2023, 5, 1), EncodeDate(2023, 6, 1));
        Add(list, 103, 3, "A1234", "Tom", "Adams", "Bakery", EncodeDate(2022, 1, 1), EncodeDate(2022, 3, 1));
        Add(list, 104, 4, "ABC", "Sam", "Zed", "Dairy", EncodeDate(2021, 1, 1), EncodeDate(2021, 2, 1));
        Add(list, 105, 1, "A123", "Sam", "Smith", "Bakery", EncodeDate(2024, 3, 1), EncodeDate(2024, 4, 1));
        SavePersonalDetailsListToFile(
            list, F.Kpd.KpdFile, nullptr, QString(), QString(), QString(), QString());
    }

    static void Add(TInternetPersonalDetailsList& list, int32_t record, int32_t patient, const char* id,
        const char* first, const char* family, const char* workplace, TDateTime start, TDateTime end)
    {
        auto* details = new TInternetPersonalDetails();
        details->InternetRecordId = record;
        details->InternetPatientId = patient;
        details->PatientId = QString::fromLatin1(id);
        details->FirstName = QString::fromLatin1(first);
        details->FamilyName = QString::fromLatin1(family);
        details->workplace = QString::fromLatin1(workplace);
        details->StartDate = start;
        details->EndDate = end;
        details->DOB = EncodeDate(1970, 1, 1);
        list.Add(details);
    }

    // Spoils the stored check of one patient's entry.
    void TamperWithPatient(int32_t patient)
    {
        QFile file(F.Kpd.KpdFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        const qsizetype at =
            bytes.indexOf("<patient internetpatientid=\"" + QByteArray::number(patient) + "\">");
        ASSERT_GE(at, 0);
        const qsizetype hash = bytes.indexOf("<hash>", at) + 6;
        bytes[hash] = bytes[hash] == '0' ? '1' : '0';
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    RequestFixture F;
    std::shared_ptr<TRecordingUserMessages> Popups = std::make_shared<TRecordingUserMessages>();
    TScopedSessionDialogs Dialogs{TSessionDialogs{.PopupMessages = [this] { return Popups; }}};
    TFileController Controller;
    TScopedFileController Registry{Controller};
};
