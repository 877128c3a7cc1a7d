#pragma once

#include "tests/support/ScopedDefaultLocale.h"

#include <QLocale>

#include <clocale>
#include <string>

// Switches the C library to a comma-decimal locale (as the application runs
// under a German or French user) for its lifetime. Active() is false when
// the machine lacks the locale; tests then skip.
class TCommaLocale
{
public:
    TCommaLocale()
        : FOld(std::setlocale(LC_ALL, nullptr))
        , FActive(std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr)
    { }
    ~TCommaLocale() { std::setlocale(LC_ALL, FOld.c_str()); }
    TCommaLocale(const TCommaLocale&) = delete;
    TCommaLocale& operator=(const TCommaLocale&) = delete;

    bool Active() const { return FActive; }

private:
    std::string FOld;
    bool FActive;
};

// As TCommaLocale, and also switches Qt's default locale to German, as a
// German desktop session does.
class TGermanSessionLocale : public TCommaLocale
{
public:
    TGermanSessionLocale()
        : FQtDefault(QLocale(QLocale::German, QLocale::Germany))
    { }

private:
    ScopedDefaultLocale FQtDefault;
};
