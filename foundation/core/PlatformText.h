#pragma once

#include <QString>

// Text helpers with the original run-time library's exact rules.

// Trimming removes every code point up to and including U+0020 (control
// characters included, U+00A0 kept), as the original's Trim did.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

// Case changes and comparisons that touch the letters A to Z only.
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
// Ordinal comparison after folding a-z to A-Z: < 0, 0 or > 0.
int CompareText(const QString& a, const QString& b);
bool SameText(const QString& a, const QString& b);
// Plain ordinal comparison by code unit: < 0, 0 or > 0.
int CompareStr(const QString& a, const QString& b);

// Case changes and comparisons over the whole of Unicode (the original's
// "Ansi" family, which followed the system's letter tables).
QString AnsiUpperCase(const QString& text);
QString AnsiLowerCase(const QString& text);
int AnsiCompareText(const QString& a, const QString& b);
bool AnsiSameText(const QString& a, const QString& b);

// The text between the quote characters, each quote inside doubled: 'it''s'.
QString AnsiQuotedStr(const QString& text, QChar quote);
QString QuotedStr(const QString& text);
