#pragma once

#include <QByteArray>
#include <QString>

class TAnonymousPatientDetails;
class TSpirometryRecordContainer;

// The documents that carry a record or a patient's audit details to the
// record server. The server never sees a workplace in plain text: it gets its
// digest, so that records of one workplace can still be matched.

// The MD5 digest of the workplace's 7-bit ASCII bytes (any other character
// counts as "?") as 32 upper-case hexadecimal digits; the empty text too has one.
QString WorkplaceDigest(const QString& workplace);

// The record as the server keeps it: root "serialspirometryrecords" holding
// the record's "serialspirometryrecord" element without the identifying
// header elements (RemoveIdentifiableNodes), with the workplace's digest in
// place of the workplace and no empty elements. The record's workplace is
// replaced and put back inside one update bracket of the record, whose end
// leaves the modified flag as it was, so the record's windows hear of it once
// and the record is left as it was, also when building fails. Raises the
// record's errors (EInvalidXML, or "This record cannot be saved." for a
// record that may not be saved).
QByteArray AnonymisedRecordDocument(TSpirometryRecordContainer& record);

// A new anonymous-details document (version 3) holding the details with the
// workplace's digest in place of the workplace. The details keep their plain
// workplace afterwards, also when building fails.
QByteArray AnonymisedDetailsDocument(TAnonymousPatientDetails& details);
