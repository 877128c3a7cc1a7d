/*
 * Builds the XML of a record or of a patient's audit details with a digest where the workplace
 * stood. Both builders work on the caller's own object: they keep the plain workplace, set the
 * digest, let the object write its nodes and put the text back on leaving. While they run, whoever
 * reads the object sees the digest.
 */
#include "server/AnonymisedDocuments.h"

#include "foundation/core/Finally.h"
#include "foundation/core/UpdateBracket.h"
#include "record/SpirometryRecord.h"
#include "record/XmlDocument.h"
#include "server/AnonymousDetailsXml.h"
#include "server/AnonymousPatientDetails.h"

#include <QCryptographicHash>

#include <memory>

QString WorkplaceDigest(const QString& workplace)
{
    QByteArray ascii;
    ascii.reserve(workplace.size());
    // Works on UTF-16 units, so a character outside the basic plane becomes two "?". "Café" and
    // "Cafè" both become "Caf?" and share one digest.
    for (const QChar c : workplace)
        ascii.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex().toUpper());
}

QByteArray AnonymisedRecordDocument(TSpirometryRecordContainer& record)
{
    TSpirometryRecord& editable = record.Editable();
    const bool modified = editable.Modified();
    const QString workplace = editable.Demographic().Workplace();
    TXmlDocument document;
    {
        const TFinally keepModified([&] { editable.SetModified(modified); });
        const TUpdateBracket updates(editable);
        // The guards end in reverse order: the workplace goes back while the bracket is open, then
        // the bracket closes, and the modified flag is reset last, after both changes to the
        // workplace.
        const TFinally restore([&] { editable.Demographic().SetWorkplace(workplace); });
        editable.Demographic().SetWorkplace(WorkplaceDigest(workplace));
        record.Saveable().AddNodes(document.CreateRoot("serialspirometryrecords"));
        record.Locked().RemoveIdentifiableNodes(document);
        document.RemoveEmptyElements();
    }
    return document.SaveToBytes();
}

QByteArray AnonymisedDetailsDocument(TAnonymousPatientDetails& details)
{
    const QString workplace = details.Workplace();
    const std::unique_ptr<TXmlDocument> document = NewAnonymousDetailsXml();
    {
        const TFinally restore([&] { details.SetWorkplace(workplace); });
        details.SetWorkplace(WorkplaceDigest(workplace));
        details.AddNodes(document->Root().FindNode("patients").NodeNew("patient"));
    }
    return document->SaveToBytes();
}
