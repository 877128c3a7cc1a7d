/*
 * Overwrites the identifying fields of the listed records, using a map from case-folded patient
 * name to pseudonym so that one name keeps one number throughout a call.
 */
#include "session/Anonymising.h"

#include "foundation/core/NumberFormatting.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"
#include "session/OpenRecordList.h"

#include <QHash>

void Anonymise(const TOpenRecordList& list)
{
    // Patient names (folded) and their pseudonyms, for this call.
    QHash<QString, QString> pseudonyms;
    for (int i = 0; i < list.Count(); ++i) {
        TSpirometryRecord& record = list.Record(i).Editable();
        const QString name = record.Demographic().PatientName().toCaseFolded();
        QString& pseudonym = pseudonyms[name];
        // The lookup above has already inserted the entry, so size() counts it: the first name
        // gets Anom001, the second Anom002.
        if (pseudonym.isEmpty())
            pseudonym = QStringLiteral("Anom") + Format(QStringLiteral("%.3d"), {int64_t(pseudonyms.size())});
        const TUpdateBracket updates(record);
        TDemographic& demographic = record.Demographic();
        demographic.SetFirstName(pseudonym);
        demographic.SetMiddleNames(QString());
        demographic.SetFamilyName(QString());
        demographic.SetID(QStringLiteral("Anom"));
        demographic.SetWorkplace(QStringLiteral("Anom"));
    }
}
