#include "testscript/ExpectedValuesReader.h"

#include "foundation/core/Exceptions.h"
#include "foundation/core/NumberConversions.h"
#include "foundation/core/TextFileReaders.h"

namespace {

constexpr char16_t CtrlZ = 26;

bool IsNumberSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

void SkipNumberSpace(TextFile& file)
{
    while (!file.Eof() && IsNumberSpace(file.Peek()))
        file.ReadChar();
}

bool AtEnd(const TextFile& file)
{
    return file.Eof() || file.Peek() == QChar(CtrlZ);
}

[[noreturn]] void InvalidNumber()
{
    throw EInOutError(QStringLiteral("Invalid numeric input"));
}

} // namespace

TExpectedValuesReader::TExpectedValuesReader(TextFile& file)
    : FFile(file)
{ }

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

QString TExpectedValuesReader::ReadNumberText()
{
    ++FValue;
    SkipNumberSpace(FFile);
    if (AtEnd(FFile))
        EndsBeforeValue();
    QString text;
    while (!FFile.Eof() && !IsNumberSpace(FFile.Peek()) && FFile.Peek() != QChar(CtrlZ))
        text += FFile.ReadChar();
    return text;
}

int32_t TExpectedValuesReader::ReadInteger()
{
    const QString text = ReadNumberText();
    qsizetype i = text.at(0) == u'-' || text.at(0) == u'+' ? 1 : 0;
    if (i == text.size())
        InvalidNumber();
    for (; i < text.size(); ++i)
        if (text.at(i) < u'0' || text.at(i) > u'9')
            InvalidNumber();
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        InvalidNumber();
    return value;
}

Extended TExpectedValuesReader::ReadReal()
{
    const QString text = ReadNumberText();
    Extended value = 0;
    if (!TryStrToFloat(text, value))
        InvalidNumber();
    return value;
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

bool TExpectedValuesReader::SkipToEnd()
{
    SkipNumberSpace(FFile);
    return AtEnd(FFile);
}

QString TExpectedValuesReader::ReadTabToken()
{
    StartValue();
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
    StartValue();
    try {
        return reader(FFile);
    } catch (const Exception&) {
        // A part missing because the file ended is a short file, not a malformed one.
        if (FFile.Eof())
            EndsBeforeValue();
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
