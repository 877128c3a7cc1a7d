#pragma once

#include <QString>

class TReadingImport;
class TXmlDocument;

// Reads the readings of an XML document written by a meter's download program
// or the PEF Logger phone application into the import's record. The root may
// have any name; each child "Reading" holds "pef" (L/min), "fev1" (litres),
// "dateandtime" ("dd/mm/yyyy hh:nn" or with seconds) and, from the phone,
// "note". A root named "Error" (or, after a command, "Message") carries a
// text from the writer instead of readings.
class TReadingXmlFile
{
public:
    // withNotes: a "note" becomes the reading's comment by "From Mobile".
    TReadingXmlFile(TReadingImport& import, bool withNotes);

    // The text of the root when it is named name; false otherwise.
    static bool RootText(const TXmlDocument& document, const QString& name, QString& text);

    // Starts the import afresh (counters, earliest date-time) and reads every
    // "Reading" in document order. A node without values or date-time, or
    // whose date-time the record already has, is refused with a line of the
    // log. A reading the record model refuses raises its error and ends the
    // import; the readings added before it stay.
    void Import(const TXmlDocument& document);

private:
    TReadingImport& FImport;
    bool FWithNotes;
};
