/*
 * Feeds the "Reading" elements directly under a document's root to a TReadingImport, which counts,
 * logs and stores them. Values and date are both checked before a reading is dropped, so one
 * reading can log two faults. RootText serves documents whose root itself carries the text.
 */
#include "entry/ReadingXmlFile.h"

#include "entry/ImportTexts.h"
#include "entry/ReadingImport.h"
#include "foundation/core/NumberConversions.h"
#include "record/SpirometryReading.h"
#include "record/XmlDocument.h"

#include <cmath>
#include <limits>

namespace {

// A decimal number of the child; 0 when it is absent or does not read.
float ValueOf(const TXmlNode& reading, QAnyStringView name)
{
    const TXmlNode node = reading.FindNode(name);
    Extended value = 0;
    // A number beyond the range of float is treated like an absent one, since converting it would
    // be undefined.
    if (!node || !TryStrToFloat(node.Value(), value) || !std::isfinite(double(value))
        || std::fabs(value) > std::numeric_limits<float>::max())
        return 0;
    return float(value);
}

} // namespace

TReadingXmlFile::TReadingXmlFile(TReadingImport& import, bool withNotes)
    : FImport(import)
    , FWithNotes(withNotes)
{ }

bool TReadingXmlFile::RootText(const TXmlDocument& document, const QString& name, QString& text)
{
    const TXmlNode root = document.Root();
    if (!root || !root.NameIs(name))
        return false;
    // Written only on a match; otherwise the caller's text stays as it was.
    text = root.Value();
    return true;
}

void TReadingXmlFile::Import(const TXmlDocument& document)
{
    FImport.Start();
    const TXmlNode root = document.Root();
    if (!root)
        return;
    for (const TXmlNode& reading : root.Elements()) {
        if (!reading.NameIs(u"Reading"))
            continue;
        const int number = FImport.CountAttempt();
        bool refused = false;

        const float pef = ValueOf(reading, u"pef");
        const float fev1 = ValueOf(reading, u"fev1");
        // One value is enough: a reading with only a PEF is stored with an FEV1 of 0.
        if (pef == 0 && fev1 == 0) {
            FImport.Write(QStringLiteral("No values found, cannot not import reading"));
            refused = true;
        }

        TDateTime dt = 0;
        const TXmlNode when = reading.FindNode(u"dateandtime");
        const QString whenText = when ? when.Value() : QString();
        if (!when || !TryReadDMYDateTime(whenText, dt)) {
            FImport.Write(QStringLiteral("Invalid date time found, cannot import reading: ") + whenText);
            refused = true;
        }

        const QString note = FWithNotes ? reading.ReadText(u"note") : QString();
        if (refused)
            continue;
        // AlreadyExists logs the duplicate itself, so nothing more is written here.
        if (!FImport.AlreadyExists(dt, number)) {
            // A refusal by the record raises out of Import: readings added before it stay, later
            // ones are not read.
            TSpirometryReading& added = FImport.AddReading(dt, {pef, fev1}, {ortPEF, ortFEV1});
            if (!note.isEmpty())
                added.SetComment(rcsUnassigned, QStringLiteral("From Mobile"), note);
            FImport.Loaded(number);
        }
        // A duplicate counts here too, but a refused reading does not.
        FImport.KeepEarliest(dt);
    }
}
