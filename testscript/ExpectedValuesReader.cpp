/*
 * Reads expected values one after another from a text file that the caller owns and must keep
 * open. Each value is counted before it is read, so a file that ends too soon is reported with the
 * number of the value it lacks. Numbers are reached by skipping ahead, while words, lines and
 * dates are read from the current position.
 */
#include "testscript/ExpectedValuesReader.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/TextFileReaders.h"

TExpectedValuesReader::TExpectedValuesReader(TextFile& file)
    : FFile(file)
{ }

// FValue already counts the value being sought: with two numbers in the file, the third read
// reports value 3.
void TExpectedValuesReader::EndsBeforeValue() const
{
    throw EInOutError(QStringLiteral("The expected-values file ") + FFile.FileName()
        + QStringLiteral(" ends before value ") + QString::number(FValue) + QStringLiteral("."));
}

void TExpectedValuesReader::StartValue()
{
    ++FValue;
    if (FFile.Eof())
        EndsBeforeValue();
}

// Fails when no further number is found, even if other text is left in the file.
void TExpectedValuesReader::StartNumber()
{
    ++FValue;
    if (!SkipToNextNumber(FFile))
        EndsBeforeValue();
}

int32_t TExpectedValuesReader::ReadInteger()
{
    StartNumber();
    return ::ReadInteger(FFile);
}

Extended TExpectedValuesReader::ReadReal()
{
    StartNumber();
    return ReadFloat(FFile);
}

void TExpectedValuesReader::Readln()
{
    ReadNextLine(FFile);
}

bool TExpectedValuesReader::Eoln() const
{
    return FFile.Eoln();
}

bool TExpectedValuesReader::Eof() const
{
    return FFile.Eof();
}

// True when no number is left. Otherwise the skip has moved the file on to the next number.
bool TExpectedValuesReader::SkipToEnd()
{
    return !SkipToNextNumber(FFile);
}

QString TExpectedValuesReader::ReadTabToken()
{
    StartValue();
    // Blanks do not end a token here, so "Not Sure" is read as one word. The delimiters apply
    // while this scope object lives.
    const TTokenDelimitersScope tabs(QStringLiteral("\t\r\n"));
    return ReadToken(FFile);
}

T3S TExpectedValuesReader::ReadTriState()
{
    const QString word = ReadTabToken();
    if (word == QLatin1String("Yes"))
        return tsYes;
    if (word == QLatin1String("No"))
        return tsNo;
    if (word == QLatin1String("Not Sure"))
        return tsNotSure;
    // The words must match exactly, including case; "yes" ends here.
    throw Exception(QStringLiteral("Error in T3S value"));
}

bool TExpectedValuesReader::ReadYesNo()
{
    StartValue();
    const TTokenDelimitersScope blanks(QStringLiteral(" \r\n"));
    return ReadBooleanWord(FFile, QStringLiteral("Yes"), QStringLiteral("No"));
}

QString TExpectedValuesReader::ReadTextLine()
{
    StartValue();
    return ReadRestOfLine(FFile);
}

// The parts stand as day, month, year, hour, minute and count as five values, so a file that ends
// after the month is short of a later value number than one that ends at once.
TDateTime TExpectedValuesReader::ReadFiveIntegerDate()
{
    const int32_t day = ReadInteger();
    const int32_t month = ReadInteger();
    const int32_t year = ReadInteger();
    const int32_t hour = ReadInteger();
    const int32_t minute = ReadInteger();
    return CombineDateTime(EncodeDate(year, month, day), EncodeTime(hour, minute, 0, 0));
}

TDateTime TExpectedValuesReader::ReadDateValue(TDateTime (*reader)(TextFile&))
{
    // The whole date counts as one value, whatever number of parts the reader takes.
    StartValue();
    try {
        return reader(FFile);
    } catch (const Exception&) {
        // A part missing because the file ended is a short file, not a malformed one.
        if (FFile.Eof())
            EndsBeforeValue();
        // With text still left in the file, the reader's own error is passed on unchanged.
        throw;
    }
}

TDateTime TExpectedValuesReader::ReadDateTime()
{
    return ReadDateValue(::ReadDateTime);
}

TDateTime TExpectedValuesReader::ReadTime()
{
    return ReadDateValue(::ReadTime);
}
