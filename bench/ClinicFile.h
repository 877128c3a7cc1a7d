/*
 * Generates a personal-details list and saves it to a temporary folder that lives as long as the
 * struct. Clinic() builds it on the first call and hands the same instance to later callers, so
 * the cost of writing is paid once per process.
 */
#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/ProgramInformation.h"
#include "server/InternetPersonalDetailsList.h"
#include "server/PersonalDetailsFiles.h"

#include <QTemporaryDir>

// The personal-details file of a busy clinic, written once per benchmark
// program: 5,000 records of 2,000 patients, in a folder of its own with a
// settings file of its own.

constexpr int ClinicRecords = 5000;
constexpr int ClinicPatients = 2000;

struct TClinicFile
{
    TClinicFile()
    {
        TInternetPersonalDetailsList list;
        for (int i = 1; i <= ClinicRecords; ++i) {
            auto* details = new TInternetPersonalDetails();
            details->InternetRecordId = i;
            // Patient numbers run from 1 to 2000 and come round again: records 1, 2001 and 4001
            // all belong to patient 2.
            details->InternetPatientId = 1 + i % ClinicPatients;
            details->PatientId = QStringLiteral("H%1").arg(details->InternetPatientId);
            details->FirstName = QStringLiteral("Zo\u00EB");
            details->FamilyName = QStringLiteral("Smith-%1").arg(details->InternetPatientId);
            details->workplace = QStringLiteral("Bakery %1").arg(i % 97);
            details->DOB = EncodeDate(1960, 1, 1) + i % 9000;
            details->StartDate = EncodeDate(2019, 1, 1) + i % 700;
            details->EndDate = details->StartDate + 28;
            // Every third record has a height of zero.
            details->RecordHeight = i % 3 == 0 ? 0.0F : 1.7F;
            list.Add(details);
        }
        SavePersonalDetailsListToFile(list, FileName, nullptr, QString(), QString(), QString(), QString());
    }

    // Declaration order matters: Settings and FileName take their paths from Folder, and all three
    // are ready before the constructor body saves.
    QTemporaryDir Folder;
    TScopedProgramInformation Settings{Folder.filePath(QStringLiteral("settings.ini"))};
    const QString FileName = Folder.filePath(QStringLiteral("clinic.kpd"));
};

inline TClinicFile& Clinic()
{
    static TClinicFile clinic;
    return clinic;
}
