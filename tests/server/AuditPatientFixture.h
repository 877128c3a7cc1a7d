#pragma once

#include "foundation/core/DateTime.h"
#include "server/InternetPersonalDetails.h"

// A server patient whose identifying details are all given: Ida Smith,
// "A123", born 4 March 1970, female, white, 1.75 m, audited at the bakery.
inline TInternetPersonalDetails AuditPatientDetails()
{
    TInternetPersonalDetails details;
    details.InternetPatientId = 906;
    details.FamilyName = QStringLiteral("Smith");
    details.FirstName = QStringLiteral("Ida");
    details.PatientId = QStringLiteral("A123");
    details.DOB = EncodeDate(1970, 3, 4);
    details.Sex = QStringLiteral("Female");
    details.Race = QStringLiteral("White");
    details.PatientHeight = 1.75f;
    details.auditworkplace = QStringLiteral("Bakery");
    return details;
}
