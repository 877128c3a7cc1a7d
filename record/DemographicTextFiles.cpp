// The header in the text record files: its part of the first line of a KDF
// file and its supplemental-information blocks of the DIF companion.

#include "foundation/core/Exceptions.h"
#include "foundation/core/PlatformText.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TellUser.h"
#include "foundation/core/TextFileReaders.h"
#include "foundation/core/TextFileWriters.h"
#include "record/Demographic.h"

namespace {

// The width of the identifier on the first line of a KDF file.
constexpr int KDFIDWidth = 15;

} // namespace

// ---------------------------------------------------------------- KDF

void TDemographicReadOnly::SaveToKDF(TextFile& file) const
{
    WriteTextWidth(file, ID(), KDFIDWidth);
    WriteSpace(file);
    WriteIntegerWidth(file, Trunc(getPredicteds(ortPEF)), 3);
    WriteText(file, QStringLiteral(" 0 "));
    WriteText(file, PatientName());
    WriteNewLine(file);
}

std::optional<TDateTime> TDemographic::ReadKDFHeader(TextFile& file, IProcessUserMessage* processor)
{
    std::optional<TDateTime> endDate;
    try {
        ReadDate(file);
        endDate = ReadDate(file);
    } catch (const EInOutError&) {
        throw;
    } catch (const Exception&) {
        TellUser(processor, InvalidKDFHeaderDates);
    }
    // The identifier fills the first 15 columns (older files used 14 and a
    // blank); the blank after it is skipped when there is one.
    SetID(Trim(ReadChars(file, KDFIDWidth)));
    if (!file.Eoln() && file.Peek() == QLatin1Char(' '))
        SkipChar(file);
    float predicted = 0;
    try {
        predicted = static_cast<float>(ReadInteger(file));
    } catch (const Exception&) {
        predicted = 0;
    }
    setPredicteds(ortPEF, predicted);
    SkipChars(file, 1);
    try {
        ReadInteger(file);
    } catch (const Exception&) {
        // The second number carries nothing.
    }
    SkipChars(file, 1);
    splitAndSetNames(Trim(ReadRestOfLine(file)));
    return endDate;
}

// ---------------------------------------------------------------- DIF

void TDemographicReadOnly::SaveSupplementalInformationToDIF(TextFile& file) const
{
    const TVaskStringListReadOnly& si = SupplementalInformation();
    for (int i = 0; i < si.Count(); ++i) {
        const QString lines[] = {QStringLiteral("SUPPINFOSTART:"), QStringLiteral("SUPPINFONAMESTART:"),
            si.getName(i), QStringLiteral("SUPPINFONAMEEND:"), QStringLiteral("SUPPINFOVALUESTART:"),
            si.getValue(i), QStringLiteral("SUPPINFOVALUEEND:"), QStringLiteral("SUPPINFOEND:")};
        for (const QString& line : lines) {
            WriteText(file, line);
            WriteNewLine(file);
        }
    }
}

void TDemographic::ReadSupplementalInformationFromDIF(TextFile& file)
{
    QString name;
    QString value;
    for (;;) {
        const QString tag = Trim(ReadTag(file, true));
        if (tag == QLatin1String("SUPPINFONAMESTART:"))
            ReadTextUntil(file, QStringLiteral("SUPPINFONAMEEND:"), name);
        else if (tag == QLatin1String("SUPPINFOVALUESTART:"))
            ReadTextUntil(file, QStringLiteral("SUPPINFOVALUEEND:"), value);
        else
            ReadNextLine(file);
        if (tag == QLatin1String("SUPPINFOEND:") || file.Eof())
            break;
    }
    SupplementalInformation().AddnameValuePair(name, value);
}
