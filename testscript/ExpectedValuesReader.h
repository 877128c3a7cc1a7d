#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/RealNumbers.h"
#include "foundation/core/TextFile.h"
#include "foundation/core/VaskTypes.h"

#include <QString>

#include <cstdint>

// Reads the values of a test script's expected-values file the way the
// scripts were always written for: numbers as Pascal's text-file Read takes
// them, tab tokens, yes/no and tri-state words, text lines and dates. Every
// reader raises on malformed input; a test-script line turns that into its
// line error. The file is kept by reference and must stay open for reading.
//
// The values are counted from 1 as they are read: each number, word, token
// and text line is one value, a date-time or a time one value, a five-integer
// date five. A value asked for at the end of the file raises EInOutError
// "The expected-values file <file> ends before value <k>." (for a number,
// once the blanks, tabs and line ends before it are skipped; a Ctrl-Z ends
// the file): a short file never reads as zeros.
class TExpectedValuesReader
{
public:
    explicit TExpectedValuesReader(TextFile& file);

    // Blanks, tabs and line ends before the number are skipped; the number
    // ends at the next blank, tab or line end. A malformed number raises
    // EInOutError "Invalid numeric input".
    int32_t ReadInteger();
    // The same for a real with "." as decimal separator and an optional exponent.
    Extended ReadReal();

    // Moves to the start of the next line, whatever is left of this one.
    void Readln();
    // True when the next character ends the line (or the file ends): a line
    // whose last value is followed by a blank is not at its end there.
    bool Eoln() const;
    bool Eof() const;
    // Skips blanks, tabs and line ends; true when the file (or a Ctrl-Z)
    // ends there, false when another value is left.
    bool SkipToEnd();

    // A token delimited by tab, carriage return or line feed, so it may hold
    // blanks; "" at the end of a line, which it does not pass.
    QString ReadTabToken();
    // A tab token "Yes", "No" or "Not Sure", letter case exact; anything
    // else raises Exception "Error in T3S value".
    T3S ReadTriState();
    // A token delimited by blank or line end: "Yes" or "No" in any case;
    // anything else raises.
    bool ReadYesNo();
    // The rest of the current line unchanged; then moves past its end.
    QString ReadTextLine();

    // Day, month, year, hour and minute as five integers; an impossible
    // date or time raises EConvertError.
    TDateTime ReadFiveIntegerDate();
    // Day, month, year, hour, minute and second, each part retried once
    // after one skipped character ("05/03/2019 07:45:00" reads as well as
    // blank-separated numbers); a year below 100 is taken as 19xx.
    TDateTime ReadDateTime();
    // Hour, minute and second in the same way.
    TDateTime ReadTime();

private:
    // Counts the next value; raises when the file has ended.
    void StartValue();
    [[noreturn]] void EndsBeforeValue() const;
    // Counts the next number and skips to it; raises when the file has ended.
    void StartNumber();
    // The date or time the reader gives, counted as one value.
    TDateTime ReadDateValue(TDateTime (*reader)(TextFile&));

    TextFile& FFile;
    int FValue = 0;
};
