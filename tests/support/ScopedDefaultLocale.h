#pragma once

#include <QLocale>

// Makes a locale Qt's default (the user's number and date format) for its
// lifetime, then puts the previous default back.
class ScopedDefaultLocale
{
public:
    explicit ScopedDefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDefaultLocale() { QLocale::setDefault(FPrevious); }
    ScopedDefaultLocale(const ScopedDefaultLocale&) = delete;
    ScopedDefaultLocale& operator=(const ScopedDefaultLocale&) = delete;

private:
    QLocale FPrevious;
};
