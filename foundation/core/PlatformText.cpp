/*
 * Trims, folds, compares and quotes text in two families: one changes or folds only the letters a
 * to z and A to Z by code unit, the other leaves case to Qt's Unicode rules. The functions keep no
 * state and return new texts or plain results.
 */
#include "foundation/core/PlatformText.h"

namespace {

bool IsBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20;
}

QChar AsciiUpper(QChar c)
{
    return c >= u'a' && c <= u'z' ? QChar(c.unicode() - 0x20) : c;
}

QChar AsciiLower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 0x20) : c;
}

int Sign(int value)
{
    // Reduces any difference to -1, 0 or 1, so callers may negate the result without overflow.
    return (value > 0) - (value < 0);
}

} // namespace

QString Trim(const QString& text)
{
    qsizetype first = 0;
    // This is -1 for an empty text, so neither loop runs. For three blanks first ends at 3 and
    // last stays 2, which gives length 0.
    qsizetype last = text.size() - 1;
    while (first <= last && IsBlankOrControl(text.at(first)))
        ++first;
    while (last >= first && IsBlankOrControl(text.at(last)))
        --last;
    return text.mid(first, last - first + 1);
}

QString TrimLeft(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && IsBlankOrControl(text.at(first)))
        ++first;
    return text.mid(first);
}

QString TrimRight(const QString& text)
{
    qsizetype length = text.size();
    while (length > 0 && IsBlankOrControl(text.at(length - 1)))
        --length;
    return text.left(length);
}

QString UpperCase(const QString& text)
{
    QString result = text;
    // Iterating over the non-const copy detaches it from the shared data, so the argument keeps
    // its letters.
    for (QChar& c : result)
        c = AsciiUpper(c);
    return result;
}

QString LowerCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = AsciiLower(c);
    return result;
}

int CompareText(const QString& a, const QString& b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int diff = AsciiUpper(a.at(i)).unicode() - AsciiUpper(b.at(i)).unicode();
        if (diff != 0)
            return diff;
    }
    // With equal beginnings the shorter text comes first: "ab" against "ABC" gives -1. The size of
    // the result is not limited to 1.
    return static_cast<int>(a.size() - b.size());
}

bool SameText(const QString& a, const QString& b)
{
    return a.size() == b.size() && CompareText(a, b) == 0;
}

int CompareStr(const QString& a, const QString& b)
{
    return Sign(a.compare(b, Qt::CaseSensitive));
}

QString AnsiUpperCase(const QString& text)
{
    // The length may change: "ß" becomes "SS".
    return text.toUpper();
}

QString AnsiLowerCase(const QString& text)
{
    return text.toLower();
}

int AnsiCompareText(const QString& a, const QString& b)
{
    return Sign(a.compare(b, Qt::CaseInsensitive));
}

bool AnsiSameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString AnsiQuotedStr(const QString& text, QChar quote)
{
    QString result;
    // Room for the text and the two outer quotes; doubled inner quotes can still make it grow.
    result.reserve(text.size() + 2);
    result += quote;
    for (QChar c : text) {
        result += c;
        if (c == quote)
            result += quote;
    }
    result += quote;
    return result;
}

QString QuotedStr(const QString& text)
{
    return AnsiQuotedStr(text, u'\'');
}
